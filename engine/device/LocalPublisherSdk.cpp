/*
 * Plays the part of the publisher's services locally, driven by a hook that calls Pump in the
 * engine's input phase. Requests for the fetch, the privacy dialog and videos only store a due
 * time, callback or pump number, and a later Pump ends them and runs the callbacks. Comparing pump
 * numbers is what keeps a dialog or video from ending in the frame that opened it. Events don't
 * wait for Pump: they go through Record straight to the file and, if asked for, to memory.
 */
#include "engine/device/LocalPublisherSdk.h"

#include "engine/core/Log.h"
#include "engine/data/JsonParse.h"
#include "engine/scene/Engine.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <system_error>
#include <utility>

namespace eng {

namespace {

// Visits whichever type the value holds. Only floats need care: widening 0.1f straight to double
// would write 0.10000000149011612.
nlohmann::ordered_json ToJson(const EventValue& value)
{
    return std::visit(
        [](const auto& v) -> nlohmann::ordered_json {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, float>) {
                // JSON has no NaN or infinity, so both are written as null.
                if (!std::isfinite(v)) {
                    return nullptr;
                }
                // The shortest text that reads back as this float, so 0.1f is written as 0.1.
                return std::stod(fmt::format("{}", v));
            } else {
                return v;
            }
        },
        value);
}

}  // namespace

// The inverse of OutcomeName. The match is exact, so "Watched" with a capital gives no outcome.
std::optional<LocalPublisherSdk::VideoOutcome> LocalPublisherSdk::OutcomeByName(std::string_view name)
{
    if (name == "watched") {
        return VideoOutcome::Watched;
    }
    if (name == "skipped") {
        return VideoOutcome::Skipped;
    }
    if (name == "failed") {
        return VideoOutcome::Failed;
    }
    return std::nullopt;
}

std::string_view LocalPublisherSdk::OutcomeName(VideoOutcome outcome)
{
    switch (outcome) {
        case VideoOutcome::Watched:
            return "watched";
        case VideoOutcome::Skipped:
            return "skipped";
        case VideoOutcome::Failed:
            return "failed";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "unknown";
}

LocalPublisherSdk::LocalPublisherSdk(Engine& engine, Settings settings)
    : engine_(engine), settings_(std::move(settings)), self_(std::make_shared<LocalPublisherSdk*>(this))
{
    // Registered here rather than in Start, so pumps are counted and videos and dialogs end even
    // before Start is called.
    engine_.AddSystem(FramePhase::Input, [weak = std::weak_ptr<LocalPublisherSdk*>(self_)] {
        if (auto self = weak.lock()) {
            (*self)->Pump();
        }
    });
}

// The frame hook stays registered with the engine but does nothing once self_ is gone; removing it here is not
// possible when the engine itself is being taken down.
LocalPublisherSdk::~LocalPublisherSdk() = default;

std::filesystem::path LocalPublisherSdk::AnalyticsPath() const
{
    // An empty folder must stay an empty path: joined with the file name it would give a path
    // relative to the working directory.
    return settings_.folder.empty() ? std::filesystem::path() : settings_.folder / kAnalyticsFile;
}

std::filesystem::path LocalPublisherSdk::RemoteConfigPath() const
{
    return settings_.folder.empty() ? std::filesystem::path() : settings_.folder / kRemoteConfigFile;
}

void LocalPublisherSdk::Start()
{
    // A second Start would set fetching_ again and announce the end of the fetch twice.
    if (started_) {
        return;
    }
    started_ = true;
    fetching_ = true;
    // With the default 0.5 s, a Start at 10.0 is due at 10.5, and the first Pump at or after that
    // ends the fetch.
    fetchDueAt_ = engine_.GetTime().RealTime() + settings_.remoteFetchSeconds;
    log::Info("[LocalPublisherSdk] Started; remote values due in {} s", settings_.remoteFetchSeconds);
}

// All events go to the one local record, so the target mask and both flags have no effect.
void LocalPublisherSdk::LogEvent(int /*targets*/, const std::string& name, const EventParameters& parameters,
                                 bool /*timed*/, bool /*internal*/)
{
    Record(name, parameters);
}

// Builds a new set of parameters because the caller's is const and the event must also carry the
// mission's ID.
void LocalPublisherSdk::MissionStarted(int missionID, const EventParameters& parameters)
{
    EventParameters withId;
    withId.Set("missionID", missionID);
    for (const auto& [key, value] : parameters) {
        withId.Set(key, value);
    }
    Record("missionStarted", withId);
}

void LocalPublisherSdk::MissionComplete(const EventParameters& parameters)
{
    Record("missionCompleted", parameters);
}

void LocalPublisherSdk::MissionFailed(const EventParameters& parameters)
{
    Record("missionFailed", parameters);
}

// A missing key and a key whose text is empty look the same to the caller.
std::string LocalPublisherSdk::GetStringValue(std::string_view key)
{
    auto it = remoteValues_.find(key);
    return it == remoteValues_.end() ? std::string() : it->second;
}

void LocalPublisherSdk::ShowPrivacySettings(std::function<void()> closed)
{
    log::Info("[LocalPublisherSdk] Privacy settings dialog shown");
    if (closed) {
        privacyClosed_.push_back(std::move(closed));
        // One mark serves all waiting callbacks: opened in pump 5, they run together in pump 6.
        privacyOpenedPump_ = pumps_;
    }
}

void LocalPublisherSdk::ShowRatingPrompt()
{
    // Makes IsRatingDue false for the rest of this SDK's life.
    ratingShown_ = true;
    log::Info("[LocalPublisherSdk] Rating prompt shown");
}

bool LocalPublisherSdk::ShowRewardedVideo(const std::string& location, std::function<void(bool watched)> result)
{
    // One video at a time. The refused request's callback is dropped without being called.
    if (video_) {
        log::Warn("[LocalPublisherSdk] A video is already showing at {}; no video for {}", video_->location, location);
        return false;
    }
    Video video;
    video.location = location;
    video.result = std::move(result);
    video.startedAt = engine_.GetTime().RealTime();
    video.startedPump = pumps_;
    // Uses up a decision made in advance, so it applies to this video and not to the one after.
    video.outcome = std::exchange(nextOutcome_, std::nullopt);
    video_ = std::move(video);
    log::Info("[LocalPublisherSdk] Rewarded video started at {}", location);
    return true;
}

std::optional<LocalPublisherSdk::ShowingVideo> LocalPublisherSdk::Showing() const
{
    if (!video_) {
        return std::nullopt;
    }
    // Started at 10.0 with 3 s to run, a video has 1.8 s left at 11.2. The result is held at 0 for
    // a video whose time is up but which Pump has not ended yet.
    const double left = video_->startedAt + settings_.videoSeconds - engine_.GetTime().RealTime();
    return ShowingVideo{video_->location, std::max(left, 0.0)};
}

void LocalPublisherSdk::DecideVideo(VideoOutcome outcome)
{
    // The first decision for a video stands. A further one goes to nextOutcome_, replacing what
    // was held there.
    if (video_ && !video_->outcome) {
        video_->outcome = outcome;
        log::Info("[LocalPublisherSdk] Video at {} will end {}", video_->location, OutcomeName(outcome));
        return;
    }
    nextOutcome_ = outcome;
    log::Info("[LocalPublisherSdk] The next video will end {}", OutcomeName(outcome));
}

void LocalPublisherSdk::Pump()
{
    // Counted before any callback runs, so a dialog or video opened from a callback below carries
    // this pump's number and waits for the next one.
    ++pumps_;
    const double now = engine_.GetTime().RealTime();
    if (fetching_ && now >= fetchDueAt_) {
        FinishFetch();
    }
    if (!privacyClosed_.empty() && pumps_ > privacyOpenedPump_) {
        // The list is emptied before the calls, so a callback that opens the dialog again adds to
        // a new list and not to the one being walked.
        std::vector<std::function<void()>> closed = std::exchange(privacyClosed_, {});
        log::Info("[LocalPublisherSdk] Privacy settings dialog closed");
        for (auto& call : closed) {
            call();
        }
    }
    // A video started in pump 7 ends in pump 8 at the earliest, even when its outcome is already
    // decided or videoSeconds is 0.
    if (!video_ || pumps_ <= video_->startedPump) {
        return;
    }
    const bool timeUp = now >= video_->startedAt + settings_.videoSeconds;
    if (!video_->outcome && !timeUp) {
        return;
    }
    // Taken out before the callback runs, so that the callback may ask for the next video.
    Video ended = std::move(*video_);
    video_.reset();
    // With no decision the video got here by running out its time, which counts as watched.
    const VideoOutcome outcome = ended.outcome.value_or(VideoOutcome::Watched);
    log::Info("[LocalPublisherSdk] Rewarded video at {} {}", ended.location, OutcomeName(outcome));
    if (ended.result) {
        // Skipped and failed both reach the caller as false.
        ended.result(outcome == VideoOutcome::Watched);
    }
}

// Ends the fetch in one of three ways: no file succeeds with no values, an unreadable file or one
// that isn't an object fails, and an object fills remoteValues_.
void LocalPublisherSdk::FinishFetch()
{
    fetching_ = false;
    const std::filesystem::path path = RemoteConfigPath();
    std::error_code ec;
    // With the error code, a path that cannot be examined counts as no file instead of throwing.
    if (path.empty() || !std::filesystem::exists(path, ec)) {
        fetchComplete_ = true;
        log::Info("[LocalPublisherSdk] Remote values fetched: none (no {})", kRemoteConfigFile);
        onFetchCompleted_.Emit(true);
        return;
    }
    data::JsonResult parsed = data::ReadJsonFile(path);
    if (!parsed || !parsed.value->is_object()) {
        // A reading error already starts with the file's path.
        const std::string why = parsed ? fmt::format("{}: expected an object of remote values by key", path.string())
                                       : parsed.error;
        log::Error("[LocalPublisherSdk] {}; the remote fetch failed", why);
        // fetchComplete_ stays false and fetching_ is already cleared, so a failed fetch is not
        // tried again.
        onFetchCompleted_.Emit(false);
        return;
    }
    for (auto it = parsed.value->begin(); it != parsed.value->end(); ++it) {
        const nlohmann::json& value = it.value();
        if (value.is_string()) {
            remoteValues_[it.key()] = value.get<std::string>();
        } else if (value.is_boolean() || value.is_number()) {
            // Kept as JSON text, so true becomes "true" and 3 becomes "3". Strings take the branch
            // above because dump would leave their quotes on.
            remoteValues_[it.key()] = value.dump();
        } else {
            log::Warn("[LocalPublisherSdk] {}: {}: expected a text, a number or true/false; ignored", path.string(),
                      it.key());
        }
    }
    // Set before the signal, so a listener that asks IsRemoteFetchComplete gets true.
    fetchComplete_ = true;
    log::Info("[LocalPublisherSdk] Remote values fetched: {}", remoteValues_.size());
    onFetchCompleted_.Emit(true);
}

void LocalPublisherSdk::Record(std::string name, const EventParameters& parameters)
{
    RecordedEvent event{std::move(name), parameters, engine_.GetTime().RealTime()};
    // Must come before the push below, which moves the event's contents away.
    WriteLine(event);
    if (settings_.keepInMemory) {
        events_.push_back(std::move(event));
    }
}

void LocalPublisherSdk::WriteLine(const RecordedEvent& event)
{
    if (settings_.folder.empty() || fileFailed_) {
        return;
    }
    const std::filesystem::path path = AnalyticsPath();
    // Opened at the first event, so a run that reports nothing creates no file. Appending keeps
    // the lines of earlier runs.
    if (!file_.is_open()) {
        std::error_code ec;
        // The error code is not checked here: if the folder is missing, the open fails and is
        // reported below.
        std::filesystem::create_directories(settings_.folder, ec);
        file_.open(path, std::ios::out | std::ios::app);
    }
    // Made an object explicitly, so an event without parameters writes {} and not null.
    nlohmann::ordered_json parameters = nlohmann::ordered_json::object();
    for (const auto& [key, value] : event.parameters) {
        parameters[key] = ToJson(value);
    }
    nlohmann::ordered_json line = {{"name", event.name}, {"parameters", std::move(parameters)}, {"time", event.time}};
    if (file_.is_open()) {
        // An indent of -1 keeps the event on one line. The replace handler swaps invalid UTF-8 for
        // a replacement character, where the default would throw.
        file_ << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
        // Makes each line readable at once and lets a failed write show in the stream state tested
        // next.
        file_.flush();
    }
    if (!file_.is_open() || !file_) {
        // Stays set, so the error is logged once and later events skip the file but are still kept
        // in memory if asked for.
        fileFailed_ = true;
        log::Error("[LocalPublisherSdk] {}: cannot be written; analytics events are no longer written to it",
                   path.string());
    }
}

}  // namespace eng
