#pragma once

#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/scene/Component.h"

namespace eng::ui {
class Button;
class Label;
}  // namespace eng::ui

namespace Bexfield::Extensions::RemoteConfiguration {

/// Shows the version with the feature states, and steps the debug group when tapped. Without authored references
/// it takes the label and the button on its own object.
class RemoteConfigurationRemoteVersionLabel final : public eng::Component {
public:
    eng::Ref<eng::ui::Label> versionLabel;
    eng::Ref<eng::ui::Button> buttonCached;

    template <class V>
    void Describe(V& v)
    {
        v("_versionLabel", versionLabel);
        v("_buttonCached", buttonCached);
    }

    void Refresh();

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    eng::ScopedConnection loaded_;
    eng::ScopedConnection click_;
};

}  // namespace Bexfield::Extensions::RemoteConfiguration
