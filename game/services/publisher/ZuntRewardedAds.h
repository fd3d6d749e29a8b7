#pragma once

#include <functional>
#include <string>

namespace Ondrava::ZuntPlugins {

/// Rewarded videos of the publisher's SDK. Without the SDK no video is ever ready and Show answers false without
/// calling back.
class ZuntRewardedAds {
public:
    static bool IsReady();
    /// True when a video started; `result` then runs once, on a later frame, with whether the video was watched to
    /// its reward. A new Show replaces the callback of a video still pending. When the SDK refuses, `result` runs
    /// at once with false and Show answers false; a callback that was pending before stays pending.
    static bool Show(const std::string& location, std::function<void(bool watched)> result);
};

}  // namespace Ondrava::ZuntPlugins
