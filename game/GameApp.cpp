/*
 * Carries one run of the game from its options to its end. Boot puts the seed, time scale, clock
 * and start order on the engine, then the services and the game's content, and builds scene 0
 * last, stopping with a reason at the first step that fails. Summary asks the registered parts
 * about the live engine until Quit stores a final result, which it returns from then on. The
 * destructor goes through Quit too, so a run that was never ended explicitly still shuts down in
 * the same order.
 */
#include "game/GameApp.h"

#include "engine/core/Log.h"
#include "engine/data/JsonParse.h"
#include "engine/device/LocalPublisherSdk.h"
#include "engine/store/DataFolder.h"
#include "engine/store/SaveStore.h"
#include "engine/store/SettingsStore.h"
#include "game/GameContent.h"

#include <fmt/format.h>

#include <chrono>
#include <cmath>

namespace {
// Not owned: the GameApp constructed last, or null once that one is destroyed.
GameApp* g_app = nullptr;

/// The engine's own measure of the run: whole-scene searches over the last second of frames (none in a steady
/// frame), and frame times (wall clock, informational).
void SummariseEngine(eng::Engine& engine, nlohmann::json& summary)
{
    const eng::FrameStats& stats = engine.Stats();
    summary["engine"] = {
        {"searchesLastSecond", stats.SearchesInWindow()},
        {"framesInLastSecond", stats.FramesInWindow()},
        {"meanFrameMs", stats.MeanMilliseconds()},
        {"p99FrameMs", stats.PercentileMilliseconds(0.99)},
    };
}

}  // namespace

GameApp::GameApp(GameOptions options) : options_(std::move(options)), engine_(std::make_unique<eng::Engine>())
{
    g_app = this;
    AddSummaryPart(SummariseEngine);
}

GameApp::~GameApp()
{
    Quit();
    // Members are destroyed in reverse order of declaration, so without this reset the registry
    // and the summary parts would go before the engine.
    engine_.reset();
    // A GameApp constructed later may have taken the pointer over, and then it must stay.
    if (g_app == this) {
        g_app = nullptr;
    }
}

GameApp* GameApp::Current() { return g_app; }

bool GameApp::LoadStartOrder(std::string& error)
{
    const std::filesystem::path path = options_.dataDir / "start_order.json";
    eng::data::JsonResult parsed = eng::data::ReadJsonFile(path);
    if (!parsed) {
        error = parsed.error;
        return false;
    }
    const nlohmann::json& json = *parsed.value;
    if (!json.is_object() || !json.contains("order") || !json["order"].is_object()) {
        error = fmt::format("{}: expected {{\"order\": {{\"Type::Name\": number}}}}", path.string());
        return false;
    }
    for (auto it = json["order"].begin(); it != json["order"].end(); ++it) {
        // A number written as 10 passes, while 10.0 is parsed as floating point and refused.
        // Entries before a refused one are already set on the engine.
        if (!it->is_number_integer()) {
            error = fmt::format("{}: order: {}: expected a whole number", path.string(), it.key());
            return false;
        }
        engine_->SetStartOrder(it.key(), it->get<int>());
    }
    return true;
}

bool GameApp::Boot(std::string& error)
{
    // Tests whether a seed was given, not its value, so a seed of 0 counts.
    if (options_.seed) {
        engine_->SharedRandom().Seed(*options_.seed);
        engine_->SeedTicks(*options_.seed);
    }
    // The range is negated as a whole so that NaN, which fails every comparison, is refused too.
    if (!(options_.timeScale >= 0.0f && options_.timeScale <= kMaxTimeScale) ||
        !engine_->GetTime().SetTimeScale(options_.timeScale)) {
        error = fmt::format("time scale {} is not a usable scale: the game runs at 0 to {:g}", options_.timeScale,
                            static_cast<double>(kMaxTimeScale));
        return false;
    }
    if (!(std::abs(options_.clockOffsetSeconds) <= kMaxClockOffsetSeconds)) {
        error = fmt::format("a clock offset of {} s is not usable: at most {:.0f} s either way", options_.clockOffsetSeconds,
                            kMaxClockOffsetSeconds);
        return false;
    }
    if (options_.clockOffsetSeconds != 0.0) {
        // Rounded to whole milliseconds: 1.5 s becomes 1500. The limit checked above keeps the
        // product near 3.2e12 at most, well inside 64 bits.
        const auto offset = std::chrono::milliseconds(std::llround(options_.clockOffsetSeconds * 1000.0));
        engine_->SetWallClock(std::make_shared<eng::OffsetWallClock>(std::make_shared<eng::SystemWallClock>(), offset));
    }
    if (!LoadStartOrder(error)) {
        return false;
    }
    // The player's files: the save graph and the stored settings, written crash-safe in the data folder.
    const std::filesystem::path folder = eng::UserDataFolder(options_.saveDir);
    engine_->SetService(std::make_shared<eng::UserDataLocation>(eng::UserDataLocation{folder}));
    engine_->SetService(
        std::make_shared<eng::SaveStore>(folder / "save.json", nullptr, eng::SaveStore::Writes::Background));
    auto settings = std::make_shared<eng::SettingsStore>(folder / "settings.json");
    engine_->SetService(settings);
    // The lambda holds a raw pointer and relies on the shared one given to SetService. Several
    // changes within a frame cost one flush.
    engine_->AddSystem(eng::FramePhase::EndOfFrame, [store = settings.get()] {
        if (store->IsDirty()) {
            store->Flush();
        }
    });
    // The publisher's SDK, a local stand-in writing analytics.jsonl and reading remote_config.json in that folder.
    if (options_.publisherSdk) {
        eng::LocalPublisherSdk::Settings sdk;
        sdk.folder = folder;
        sdk.remoteFetchSeconds = options_.remoteFetchSeconds;
        eng::SetPublisherSdk(*engine_, std::make_shared<eng::LocalPublisherSdk>(*engine_, sdk));
    }
    // loader_ is still null here, so content registration must not call Loader(), which
    // dereferences it.
    if (!RegisterGameContent(*this, error)) {
        return false;
    }
    loader_ = std::make_shared<eng::data::SceneLoader>(options_.dataDir, registry_);
    engine_->SetService(loader_);
    if (!loader_->LoadIndex()) {
        error = fmt::format("{}: the scene list cannot be used", (options_.dataDir / "scenes" / "index.json").string());
        return false;
    }
    loader_->Install(*engine_);
    if (!engine_->LoadSceneNow(0)) {
        error = "scene 0 cannot be built";
        return false;
    }
    return true;
}

void GameApp::Quit()
{
    if (quit_ || !engine_) {
        return;
    }
    // Must precede setting quit_, after which Summary would return the still empty finalSummary_.
    finalSummary_ = Summary();  // what the run ended with, before the objects go
    // Set before Shutdown, so a hook that calls Quit again returns at once.
    quit_ = true;
    const eng::FrameStats& stats = engine_->Stats();
    eng::log::Info("[Engine] {} frames; {} whole-scene searches in the last {} frames; frame time {:.3f} ms mean, "
                   "{:.3f} ms at the 99th percentile",
                   stats.Frames(), stats.SearchesInWindow(), stats.FramesInWindow(), stats.MeanMilliseconds(),
                   stats.PercentileMilliseconds(0.99));
    engine_->Shutdown();
    if (auto* settings = engine_->FindService<eng::SettingsStore>(); settings != nullptr && settings->IsDirty()) {
        settings->Flush();  // what the quit hooks stored
    }
}

nlohmann::json GameApp::Summary()
{
    if (quit_) {
        return finalSummary_;
    }
    const eng::Time& time = engine_->GetTime();
    nlohmann::json summary = {
        {"frames", time.FrameCount()},
        {"gameSeconds", time.GameTime()},
        {"realSeconds", time.RealTime()},
        {"scene", engine_->ActiveScene().Name()},
    };
    // Parts run in the order they were added and share one object, so a later part can overwrite
    // an earlier one's key.
    for (const SummaryPart& part : summaryParts_) {
        part(*engine_, summary);
    }
    return summary;
}
