#pragma once

#include "engine/device/PublisherSdk.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

/// The local stand-in of the publisher's SDK, present in both runners unless they are told to run without one.
/// - Analytics and progression events are appended as JSON lines {"name", "parameters", "time" (real seconds)} to
///   analytics.jsonl in the save folder, so a person can read what the game reported; tests keep them in memory.
/// - Remote values come from remote_config.json in the save folder ({"key": "text" | true | false | number}), read
///   when the fetch ends, a short real-time delay after Start. No file: the fetch completes with no values.
/// - A rewarded video counts as watched after a few seconds of real time unless DecideVideo ends it first (the
///   headless script, the desktop panel's close button). Its result always comes on a later frame.
/// - The privacy dialog and the rating prompt are logged; the rating prompt is due once per run.
class LocalPublisherSdk final : public PublisherSdk {
public:
    static constexpr std::string_view kAnalyticsFile = "analytics.jsonl";
    static constexpr std::string_view kRemoteConfigFile = "remote_config.json";

    struct Settings {
        std::filesystem::path folder;     ///< holds the two files; empty: no files at all
        bool keepInMemory = false;        ///< keep every event for Events()
        double remoteFetchSeconds = 0.5;  ///< real time from Start to the end of the fetch
        double videoSeconds = 3.0;        ///< real time a video runs before it counts as watched
        bool ratingPromptEnabled = true;  ///< the configuration record's switch of the rating prompt
    };

    enum class VideoOutcome : std::uint8_t { Watched, Skipped, Failed };
    /// "watched", "skipped" or "failed".
    static std::optional<VideoOutcome> OutcomeByName(std::string_view name);
    static std::string_view OutcomeName(VideoOutcome outcome);

    struct RecordedEvent {
        std::string name;
        EventParameters parameters;
        double time = 0.0;  ///< real seconds since the engine started
    };

    /// What a runner draws while a video is on screen.
    struct ShowingVideo {
        std::string location;
        double secondsLeft = 0.0;  ///< real time until it counts as watched
    };

    /// Checks its timers at the start of every frame of `engine`, which must outlive it.
    LocalPublisherSdk(Engine& engine, Settings settings);
    ~LocalPublisherSdk() override;

    void Start() override;
    void LogEvent(int targets, const std::string& name, const EventParameters& parameters, bool timed,
                  bool internal) override;
    void MissionStarted(int missionID, const EventParameters& parameters) override;
    void MissionComplete(const EventParameters& parameters) override;
    void MissionFailed(const EventParameters& parameters) override;
    std::string GetStringValue(std::string_view key) override;
    bool IsRemoteFetchComplete() const override { return fetchComplete_; }
    Sink<void(bool)> OnRemoteFetchCompleted() override { return onFetchCompleted_; }
    bool ShouldShowPrivacySettings() override { return true; }
    void ShowPrivacySettings(std::function<void()> closed) override;
    bool RatingPromptSwitchedOff() const override { return !settings_.ratingPromptEnabled; }
    bool IsRatingDue() override { return !ratingShown_; }
    void ShowRatingPrompt() override;
    bool IsRewardedVideoReady() override { return !video_.has_value(); }
    bool ShowRewardedVideo(const std::string& location, std::function<void(bool watched)> result) override;

    /// The video on screen, if any.
    std::optional<ShowingVideo> Showing() const;
    /// Ends the video on screen with `outcome` on the next frame; with none on screen, the next video ends so, on
    /// the frame after it starts.
    void DecideVideo(VideoOutcome outcome);

    /// Every event so far, when kept in memory.
    const std::vector<RecordedEvent>& Events() const { return events_; }
    bool Started() const { return started_; }
    std::filesystem::path AnalyticsPath() const;
    std::filesystem::path RemoteConfigPath() const;

private:
    struct Video {
        std::string location;
        std::function<void(bool)> result;
        double startedAt = 0.0;
        std::uint64_t startedPump = 0;
        std::optional<VideoOutcome> outcome;
    };

    void Pump();
    void FinishFetch();
    void Record(std::string name, const EventParameters& parameters);
    void WriteLine(const RecordedEvent& event);

    Engine& engine_;
    Settings settings_;
    std::shared_ptr<LocalPublisherSdk*> self_;  ///< the frame hook holds it weakly, so it ends with this SDK

    bool started_ = false;
    bool fetching_ = false;
    bool fetchComplete_ = false;
    double fetchDueAt_ = 0.0;
    std::map<std::string, std::string, std::less<>> remoteValues_;
    Signal<void(bool)> onFetchCompleted_;

    std::optional<Video> video_;
    std::optional<VideoOutcome> nextOutcome_;
    std::vector<std::function<void()>> privacyClosed_;
    std::uint64_t privacyOpenedPump_ = 0;
    std::uint64_t pumps_ = 0;  ///< frames begun since this SDK was made; a result waits for the next one
    bool ratingShown_ = false;

    std::vector<RecordedEvent> events_;
    std::ofstream file_;
    bool fileFailed_ = false;
};

}  // namespace eng
