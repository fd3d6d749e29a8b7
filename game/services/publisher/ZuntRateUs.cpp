/*
 * Asks the SDK first whether the rating prompt is switched off and then whether it is due, and
 * shows it only after both answers allow it.
 */
#include "game/services/publisher/ZuntRateUs.h"

#include "engine/core/Log.h"
#include "engine/device/PublisherSdk.h"
#include "game/services/publisher/ZuntState.h"

namespace Ondrava::ZuntPlugins {

void ZuntRateUs::Popup()
{
    eng::log::Info("ZuntRateUs::Popup:");
    ZuntState* state = ZuntState::Current();
    eng::PublisherSdk* sdk = state != nullptr ? state->Sdk() : nullptr;
    // Without an SDK this test does not return, so both lines are logged but nothing is shown.
    if (sdk != nullptr && sdk->RatingPromptSwitchedOff()) {
        return;
    }
    eng::log::Info("ZuntRateUs::Popup");
    if (sdk != nullptr && sdk->IsRatingDue()) {
        sdk->ShowRatingPrompt();
    }
}

}  // namespace Ondrava::ZuntPlugins
