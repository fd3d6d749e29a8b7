#pragma once

#include "engine/core/Signal.h"
#include "engine/device/EventParameters.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace eng {

class Engine;

/// The publisher's services SDK as the game's facade reaches it: analytics, remote values, rewarded videos, the
/// privacy-settings dialog, the rating prompt and game-progression events. Everything is called on the main thread,
/// and every event and result callback comes back on the main thread, never from inside the call that asked for it.
class PublisherSdk {
public:
    PublisherSdk() = default;
    virtual ~PublisherSdk() = default;
    PublisherSdk(const PublisherSdk&) = delete;
    PublisherSdk& operator=(const PublisherSdk&) = delete;

    /// Starts the SDK and its services (analytics, remote values, progression); the game calls it once.
    virtual void Start() = 0;

    /// Fire and forget. `targets` is the mask of the analytics back ends the event goes to.
    virtual void LogEvent(int targets, const std::string& name, const EventParameters& parameters, bool timed,
                          bool internal) = 0;
    virtual void MissionStarted(int missionID, const EventParameters& parameters) = 0;
    virtual void MissionComplete(const EventParameters& parameters) = 0;
    virtual void MissionFailed(const EventParameters& parameters) = 0;

    /// The remote text of `key`, or "" when the SDK holds none.
    virtual std::string GetStringValue(std::string_view key) = 0;
    /// True once the remote values have been fetched.
    virtual bool IsRemoteFetchComplete() const = 0;
    /// Raised once when the fetch ends, with whether it succeeded.
    virtual Sink<void(bool)> OnRemoteFetchCompleted() = 0;

    virtual bool ShouldShowPrivacySettings() = 0;
    /// Opens the privacy-settings dialog; `closed` (may be empty) runs on a later frame when it is closed.
    virtual void ShowPrivacySettings(std::function<void()> closed) = 0;

    /// The SDK's configuration record switches the rating prompt off.
    virtual bool RatingPromptSwitchedOff() const = 0;
    /// The SDK's own rule: whether a rating suggestion is due now.
    virtual bool IsRatingDue() = 0;
    virtual void ShowRatingPrompt() = 0;

    virtual bool IsRewardedVideoReady() = 0;
    /// True when a video started at `location`; `result` then runs exactly once, on a later frame, with true when
    /// the video was watched to its reward. False when no video started; `result` is then never called.
    virtual bool ShowRewardedVideo(const std::string& location, std::function<void(bool watched)> result) = 0;
};

/// The engine's SDK, or null when the game runs without one.
PublisherSdk* PublisherSdkOf(Engine& engine);
/// Installs `sdk` (null: the game runs without one). Use this rather than Engine::SetService, which would file a
/// derived SDK under its own type, where PublisherSdkOf does not look.
void SetPublisherSdk(Engine& engine, std::shared_ptr<PublisherSdk> sdk);

}  // namespace eng
