/*
 * Replaces the publisher SDK in tests: the game's calls are recorded in public fields, and the
 * answers it gets are read from other public fields that a test may change at any time. Nothing
 * finishes by itself in the default setup. ShowRewardedVideo stores the game's callback until
 * FinishVideo runs it, and listeners to the remote fetch hear nothing until CompleteFetch emits.
 */
#pragma once

#include "engine/device/PublisherSdk.h"

#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace eng {
/// Readable parameters in test failures.
inline void PrintTo(const EventParameters& parameters, std::ostream* out)
{
    *out << "{";
    for (const auto& [key, value] : parameters) {
        *out << " " << key << ": ";
        // Prints whichever alternative the value holds. The suffix for alternative 1 keeps values
        // of different types apart when their digits are the same, since comparison looks at the
        // type too.
        std::visit([&](const auto& v) { *out << v; }, value);
        *out << (value.index() == 1 ? "f" : "") << ";";
    }
    *out << " }";
}
}  // namespace eng

namespace services_test {

/// A publisher SDK whose every answer a test sets and whose every call it can read. Video results and the fetch's
/// end come only when the test says so, unless `callBackInsideShow` is set (a faulty SDK).
class FakePublisherSdk final : public eng::PublisherSdk {
public:
    // One recorded call. Fields that a call does not supply keep their defaults, so a finished or
    // failed mission has missionID -1 here even if its parameters carry an id.
    struct Call {
        std::string name;
        eng::EventParameters parameters;
        int targets = 0;
        int missionID = -1;  ///< MissionStarted only
    };

    // Answers.
    std::map<std::string, std::string, std::less<>> remoteValues;
    bool fetchComplete = false;
    bool startsVideos = true;
    bool videoReady = true;
    bool ratingSwitchedOff = false;
    bool ratingDue = true;
    // Empty keeps the callback for FinishVideo; a value is passed to the callback before
    // ShowRewardedVideo returns.
    std::optional<bool> callBackInsideShow;

    // What the game did.
    int starts = 0;
    // Mutable because the const query counts how often it is asked.
    mutable int fetchCompleteAsked = 0;
    std::vector<Call> events;       ///< LogEvent
    std::vector<Call> progression;  ///< "MissionStarted", "MissionComplete", "MissionFailed"
    std::vector<std::string> videoLocations;
    int privacyShown = 0;
    int ratingShown = 0;

    /// The result callback of the latest started video, taken so it runs once.
    void FinishVideo(bool watched)
    {
        // The stored callback is emptied before the call, so a callback that starts another video
        // can store a new one without losing it, and a second FinishVideo does nothing.
        auto call = std::exchange(result_, {});
        if (call) {
            call(watched);
        }
    }
    bool VideoPending() const { return static_cast<bool>(result_); }
    void CompleteFetch(bool ok)
    {
        // Set before the signal, so a listener that asks IsRemoteFetchComplete gets the new
        // answer. A failed fetch emits too, but leaves the flag false.
        fetchComplete = ok;
        fetched_.Emit(ok);
    }

    void Start() override { ++starts; }
    void LogEvent(int targets, const std::string& name, const eng::EventParameters& parameters, bool, bool) override
    {
        events.push_back({name, parameters, targets});
    }
    void MissionStarted(int missionID, const eng::EventParameters& parameters) override
    {
        progression.push_back({"MissionStarted", parameters, 0, missionID});
    }
    void MissionComplete(const eng::EventParameters& parameters) override
    {
        progression.push_back({"MissionComplete", parameters});
    }
    void MissionFailed(const eng::EventParameters& parameters) override
    {
        progression.push_back({"MissionFailed", parameters});
    }
    std::string GetStringValue(std::string_view key) override
    {
        // The map's transparent comparison finds a string_view without building a string. An
        // unknown key yields an empty string.
        auto it = remoteValues.find(key);
        return it == remoteValues.end() ? std::string() : it->second;
    }
    bool IsRemoteFetchComplete() const override
    {
        ++fetchCompleteAsked;
        return fetchComplete;
    }
    eng::Sink<void(bool)> OnRemoteFetchCompleted() override { return fetched_; }
    bool ShouldShowPrivacySettings() override { return false; }
    void ShowPrivacySettings(std::function<void()>) override { ++privacyShown; }
    bool RatingPromptSwitchedOff() const override { return ratingSwitchedOff; }
    bool IsRatingDue() override { return ratingDue; }
    void ShowRatingPrompt() override { ++ratingShown; }
    bool IsRewardedVideoReady() override { return videoReady; }
    bool ShowRewardedVideo(const std::string& location, std::function<void(bool)> result) override
    {
        // Recorded before the refusal check, so refused requests are listed as well; their
        // callback is dropped without being run.
        videoLocations.push_back(location);
        if (!startsVideos) {
            return false;
        }
        if (callBackInsideShow) {
            result(*callBackInsideShow);
            return true;
        }
        // Starting a video while one is pending replaces the earlier callback.
        result_ = std::move(result);
        return true;
    }

private:
    std::function<void(bool)> result_;
    eng::Signal<void(bool)> fetched_;
};

}  // namespace services_test
