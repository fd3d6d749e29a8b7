/*
 * Opens the SDK's privacy dialog and keeps the caller's callback in the ZuntState until the dialog
 * closes.
 */
#include "game/services/publisher/ZuntPrivacySettings.h"

#include "engine/device/PublisherSdk.h"
#include "game/services/publisher/ZuntState.h"

#include <utility>

namespace Ondrava::ZuntPlugins {

bool ZuntPrivacySettings::ShouldShowPrivacySettings()
{
    ZuntState* state = ZuntState::Current();
    eng::PublisherSdk* sdk = state != nullptr ? state->Sdk() : nullptr;
    return sdk == nullptr || sdk->ShouldShowPrivacySettings();
}

void ZuntPrivacySettings::ShowPrivacySettings(std::function<void()> closed)
{
    ZuntState* state = ZuntState::Current();
    if (state == nullptr) {
        return;
    }
    state->pendingPrivacyClosed = std::move(closed);
    eng::PublisherSdk* sdk = state->Sdk();
    if (sdk == nullptr) {
        return;
    }
    sdk->ShowPrivacySettings([state] {
        // Emptied before the call, so a callback runs at most once and may open the dialog again
        // without its new callback being wiped. An empty callback is skipped.
        if (auto call = std::exchange(state->pendingPrivacyClosed, {})) {
            call();
        }
    });
}

}  // namespace Ondrava::ZuntPlugins
