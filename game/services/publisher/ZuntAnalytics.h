#pragma once

#include "engine/core/Signal.h"
#include "engine/device/EventParameters.h"

#include <string>
#include <string_view>

namespace Ondrava::ZuntPlugins {

/// Analytics events and remote values of the publisher's SDK. Without the SDK events are dropped, remote values are
/// "" (unless overridden) and the fetch never completes.
class ZuntAnalytics {
public:
    /// The mask of analytics back ends every game event goes to.
    static constexpr int kEventTargets = 4;

    /// Fire and forget; the game always passes timed false and internal false.
    static void LogEvent(const std::string& eventName, const eng::EventParameters& parameters, bool timed,
                         bool internal);
    /// The override table's value when it holds the key, else the SDK's remote text, else "".
    static std::string GetStringValue(std::string_view key);
    static bool IsRemoteFetchComplete();
    /// Raised on the main thread when the SDK's fetch ends, with whether it succeeded; never without the SDK.
    static eng::Sink<void(bool)> OnRemoteFetchCompletedEvent();
    /// The SDK's own override of a remote value (its debug tools); the game never calls it.
    static void OverrideRemoteValue(std::string_view key, std::string value);
};

}  // namespace Ondrava::ZuntPlugins
