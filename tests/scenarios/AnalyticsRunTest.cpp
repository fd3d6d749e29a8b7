// The game run headless with the publisher's SDK stand-in: what analytics.jsonl in the save folder shows, the remote
// values read from the save folder, the runner's --no-sdk, and the script's rewarded-video decisions.
#include "apps/headless/HeadlessRunner.h"
#include "apps/headless/InputScript.h"
#include "engine/device/LocalPublisherSdk.h"
#include "game/GameApp.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "game/services/publisher/SDKFenwyInit.h"
#include "game/services/remote_config/RemoteConfigurationController.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace analytics_run_test {

using Bexfield::Extensions::RemoteConfiguration::RemoteConfigurationController;

/// Reports what the stage and game managers report when the park has loaded and when the game quits.
class StartUpReporter final : public eng::Component {
public:
    bool differentCoinPrices = false;

protected:
    void OnStart() override
    {
        // These two calls give the first two events the tests expect in the file, loading_time and
        // then missionStarted, so their order matters.
        AnalyticsManager* analytics = AnalyticsManager::Instance();
        analytics->LoadingTimeCustomEvent(static_cast<float>(GetEngine().GetTime().RealTime()));
        analytics->MissionStarted(1);
    }
    // Reached through app.Quit() in Run. The closing event is sent from here, which is why
    // appClosed is expected as the last line.
    void OnQuit() override
    {
        differentCoinPrices = RemoteConfigurationController::IsFeatureEnabled("different_coin_prices");
        AnalyticsManager::Instance()->AppClosedCustomEvent();
    }
};

// Builds a small data folder holding one scene, runs the game on it and reads back what landed in
// a separate save folder. A test that wants remote values writes them into the save folder before
// calling Run.
class AnalyticsRunTest : public ::testing::Test {
protected:
    AnalyticsRunTest()
    {
        const std::filesystem::path shipped = QUORVALE_DATA_DIR;
        // The folder has to exist first, because an ofstream creates a file but not its parent
        // folders.
        std::filesystem::create_directories(data / "scenes");
        // Without the recursive option this copies the files lying directly in the folder and does
        // not descend into subfolders.
        std::filesystem::copy(shipped / "services", data / "services");
        std::filesystem::copy(shipped / "records", data / "records");
        std::filesystem::copy_file(shipped / "start_order.json", data / "start_order.json");
        // The temporary stream is destroyed at the end of the statement, so the file is flushed
        // and closed before the game reads it.
        std::ofstream(data / "scenes" / "index.json") << R"({"scenes": ["Game"]})";
        // The scene names four component types by string, the same four that Run registers before
        // Boot. A type added here needs a registration there too.
        std::ofstream(data / "scenes" / "Game.json") << R"({"objects": [
            {"name": "RemoteConfiguration", "components": [
                {"type": "Bexfield::Extensions::RemoteConfiguration::RemoteConfigurationController",
                 "featureList": "services/remote_features.json"}]},
            {"name": "Services", "components": [{"type": "SDKFenwyInit"}, {"type": "AnalyticsManager"},
                                                {"type": "analytics_run_test::StartUpReporter"}]}]})";
    }

    /// `seconds` of the game standing still, ended as a device ends it.
    void Run(double seconds, bool withSdk = true)
    {
        GameOptions options;
        options.dataDir = data;
        options.saveDir = saves.Path();
        options.publisherSdk = withSdk;
        GameApp app(options);
        app.Registry().Register<RemoteConfigurationController>();
        app.Registry().Register<SDKFenwyInit>();
        app.Registry().Register<AnalyticsManager>();
        app.Registry().Register<StartUpReporter>();
        std::string error;
        // A failed ASSERT leaves Run but not the calling test, whose later checks still run and
        // may fail as a consequence.
        ASSERT_TRUE(app.Boot(error)) << error;
        // Counts 60 frames to a second: 60.0 seconds gives 3600 frames and 2.0 gives 120. The cast
        // drops a fraction of a frame.
        app.GetEngine().RunFrames(static_cast<int>(seconds * 60.0));
        auto* reporter = app.GetEngine().FindObjectOfType<StartUpReporter>();
        ASSERT_NE(reporter, nullptr);
        // Read while the app is still running and kept in the fixture, since the app is a local
        // that is gone once Run returns.
        differentCoinPrices = RemoteConfigurationController::IsFeatureEnabled("different_coin_prices");
        app.Quit();
    }
    // Parses the file line by line, one JSON object each. A missing file gives an empty list,
    // while a malformed line throws and fails the test.
    std::vector<nlohmann::json> Events() const
    {
        std::vector<nlohmann::json> events;
        std::ifstream in(saves / "analytics.jsonl");
        for (std::string line; std::getline(in, line);) {
            events.push_back(nlohmann::json::parse(line));
        }
        return events;
    }

    eng::test::TempDir temp;
    eng::test::TempDir saves;
    // Initialised from temp, so it must stay declared after it: members are initialised in
    // declaration order.
    std::filesystem::path data = temp.Path();
    bool differentCoinPrices = false;
};

TEST_F(AnalyticsRunTest, AMinuteStandingStillIsReportedBetweenStartUpAndClose)
{
    Run(60.0);
    const std::vector<nlohmann::json> events = Events();
    std::vector<std::string> names;
    for (const auto& event : events) {
        names.push_back(event["name"]);
    }
    // Comparing the whole list checks the order and also that no further event was reported, such
    // as a second PlaytimeAFK.
    EXPECT_EQ(names, (std::vector<std::string>{"loading_time", "missionStarted", "PlaytimeAFK", "appClosed"}));
    // Stops here on a wrong count, because the checks below index the events by position.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[1]["parameters"]["missionName"], "Level 1");
    // One second of slack below the full minute.
    EXPECT_GE(events[2]["parameters"]["afk_seconds"].get<int>(), 59);
    EXPECT_EQ(events[2]["parameters"]["missionID"], 0);
    EXPECT_EQ(events[3]["parameters"].size(), 8u);
    // The closing event carries the time of the quit: 3600 frames are 60 s, and 0.1 s allows about
    // six frames either way.
    EXPECT_NEAR(events[3]["time"].get<double>(), 60.0, 0.1);
    EXPECT_FALSE(differentCoinPrices);  // the shipped default
}

TEST_F(AnalyticsRunTest, RemoteValuesInTheSaveFolderTurnFeaturesOn)
{
    std::ofstream(saves / "remote_config.json") << R"({"different_coin_prices": "true"})";
    Run(2.0);
    EXPECT_TRUE(differentCoinPrices);
}

TEST_F(AnalyticsRunTest, WithoutTheSdkNothingIsReportedAndTheDefaultsHold)
{
    // The same override that turns the feature on in the test above, so a false result here shows
    // that the file has no effect without the SDK.
    std::ofstream(saves / "remote_config.json") << R"({"different_coin_prices": "true"})";
    Run(5.0, /*withSdk=*/false);
    EXPECT_FALSE(std::filesystem::exists(saves / "analytics.jsonl"));
    EXPECT_FALSE(differentCoinPrices);

    // Covers the command line's side: the flag is parsed into options.noSdk, without starting a
    // run.
    HeadlessOptions options;
    std::string error;
    ASSERT_TRUE(ParseHeadlessArgs({"--no-sdk", "--frames", "1"}, options, error)) << error;
    EXPECT_TRUE(options.noSdk);
}

TEST(InputScriptVideoTest, TheScriptDecidesHowTheVideoOnScreenEnds)
{
    eng::Engine engine;
    eng::LocalPublisherSdk::Settings settings;
    auto sdk = std::make_shared<eng::LocalPublisherSdk>(engine, settings);
    eng::SetPublisherSdk(engine, sdk);
    InputScript script;
    std::string error;
    ASSERT_TRUE(script.Parse(R"([{"at": 1.0, "video": "skipped"}])", "test", error)) << error;
    // Runs the script in the input phase of each step, so the entry at 1.0 is applied by the
    // stepping loop below.
    engine.AddSystem(eng::FramePhase::Input, [&] { script.Apply(engine); });
    // Collects every callback instead of the last one, so a video reported twice would fail the
    // comparison as well.
    std::vector<bool> results;
    ASSERT_TRUE(sdk->ShowRewardedVideo("money_bag", [&](bool watched) { results.push_back(watched); }));
    // Steps just past the entry's time of 1.0, leaving 0.1 s for the result to arrive.
    while (engine.GetTime().UnscaledTime() < 1.1) {
        engine.Step();
    }
    EXPECT_EQ(results, (std::vector<bool>{false}));

    // An unknown word and a value that is not a string are both refused by Parse.
    for (const char* text : {R"([{"at": 1, "video": "maybe"}])", R"([{"at": 1, "video": true}])"}) {
        EXPECT_FALSE(script.Parse(text, "test", error)) << text;
    }
}

}  // namespace analytics_run_test
