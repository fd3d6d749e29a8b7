/*
 * Keeps a label showing the version text. A tap steps the debug group, applying it raises the
 * loaded event, and that event refreshes the label, so the click handler does no refresh itself.
 */
#include "game/services/remote_config/RemoteConfigurationRemoteVersionLabel.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/services/remote_config/RemoteConfigurationController.h"

namespace Bexfield::Extensions::RemoteConfiguration {

void RemoteConfigurationRemoteVersionLabel::OnStart()
{
    if (!versionLabel) {
        versionLabel = GetGameObject().GetComponent<eng::ui::Label>();
    }
    if (!buttonCached) {
        buttonCached = GetGameObject().GetComponent<eng::ui::Button>();
    }
    // The signal is static and can outlive this component, so the handler checks a reference
    // instead of using a raw pointer.
    eng::Ref<RemoteConfigurationRemoteVersionLabel> self(this);
    loaded_ = RemoteConfigurationController::OnRemoteConfigLoaded().Connect([self](bool) {
        if (auto* label = self.Get()) {
            label->Refresh();
        }
    });
    if (eng::ui::Button* button = buttonCached.Get()) {
        click_ = button->OnClick().Connect([] { RemoteConfigurationController::MoveToNextDebugGroup(); });
    }
    // The flags may have settled before the connection was made, so the first text cannot wait for
    // the event.
    Refresh();
}

void RemoteConfigurationRemoteVersionLabel::OnDestroy()
{
    loaded_.Reset();
    click_.Reset();
}

void RemoteConfigurationRemoteVersionLabel::Refresh()
{
    if (eng::ui::Label* label = versionLabel.Get()) {
        label->text = RemoteConfigurationController::RemoteConfigurationVersionString();
    }
}

}  // namespace Bexfield::Extensions::RemoteConfiguration
