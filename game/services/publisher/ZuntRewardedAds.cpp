#include "game/services/publisher/ZuntRewardedAds.h"

#include "engine/core/Log.h"
#include "engine/device/PublisherSdk.h"
#include "game/services/publisher/ZuntState.h"

#include <utility>

namespace Ondrava::ZuntPlugins {

bool ZuntRewardedAds::IsReady()
{
    ZuntState* state = ZuntState::Current();
    eng::PublisherSdk* sdk = state != nullptr ? state->Sdk() : nullptr;
    return sdk != nullptr && sdk->IsRewardedVideoReady();
}

bool ZuntRewardedAds::Show(const std::string& location, std::function<void(bool watched)> result)
{
    eng::log::Info("ZuntRewardedAds::Show:location={}", location);
    ZuntState* state = ZuntState::Current();
    if (state == nullptr) {
        return false;
    }
    std::function<void(bool)> earlier = std::exchange(state->pendingResult, std::move(result));
    eng::PublisherSdk* sdk = state->Sdk();
    if (sdk == nullptr) {
        return false;
    }
    const bool started = sdk->ShowRewardedVideo(location, [state](bool watched) {
        if (auto call = std::exchange(state->pendingResult, {})) {
            call(watched);
        }
    });
    if (started) {
        return true;
    }
    // Refused: this request hears so at once; a video that was already running keeps its caller's callback, so its
    // result still reaches the offer that asked for it.
    std::function<void(bool)> refused = std::exchange(state->pendingResult, std::move(earlier));
    if (refused) {
        refused(false);
    }
    return false;
}

}  // namespace Ondrava::ZuntPlugins
