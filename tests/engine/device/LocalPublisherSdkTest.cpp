/*
 * Runs LocalPublisherSdk on a temporary folder and a live engine, covering analytics events
 * appended to a file, remote values fetched from a file, and rewarded videos that are played out
 * in time. Fetches and videos finish on later frames, so the tests start one, advance the engine
 * with RunFrames or RunFor, and then look at what the callbacks recorded. Listeners are connected
 * before Start() so that they see the completion.
 */
#include "engine/device/LocalPublisherSdk.h"

#include "tests/support/SceneFixture.h"
#include "tests/support/TempDir.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace eng::test {

class LocalPublisherSdkTest : public SceneFixture {
protected:
    // Every instance made in a test shares the folder and the engine, so a second one stands for a
    // later run that finds the files of the first.
    std::unique_ptr<LocalPublisherSdk> Make(bool inMemory = false)
    {
        LocalPublisherSdk::Settings settings;
        settings.folder = folder.Path();
        settings.keepInMemory = inMemory;
        return std::make_unique<LocalPublisherSdk>(engine, settings);
    }
    // A file that does not exist gives an empty list, because the first getline fails.
    std::vector<std::string> FileLines() const
    {
        std::ifstream in(folder / "analytics.jsonl");
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        return lines;
    }
    void WriteRemoteConfig(const std::string& text) const { std::ofstream(folder / "remote_config.json") << text; }

    TempDir folder;
};

TEST_F(LocalPublisherSdkTest, AppendsEveryEventAsOneJsonLineWithItsParametersInOrder)
{
    auto sdk = Make(/*inMemory=*/true);
    RunFor(1.0);
    // One parameter of each kind: 300.0 must keep its decimal point and the float 0.1f must be
    // written as 0.1, not with the extra digits it has as a double.
    sdk->LogEvent(4, "moneyTransaction",
                  {{"missionID", 2}, {"amount", 300.0}, {"category", std::string("unlocks")}, {"rate", 0.1f}}, false,
                  false);
    // The mission number is passed apart from the parameters, yet it is expected among them in the
    // file.
    sdk->MissionStarted(2, {{"missionName", std::string("Level 2")}});
    sdk->MissionComplete({{"missionName", std::string("Level 2")}, {"missionID", 2}});
    // The first instance is gone before the next one writes, so four lines at the end prove that
    // the file is appended to and not started anew.
    sdk.reset();
    Make()->LogEvent(4, "appClosed", {}, false, false);  // a later run appends

    const std::vector<std::string> lines = FileLines();
    ASSERT_EQ(lines.size(), 4u);
    // Compared as text because a parsed nlohmann::json object sorts its keys and would hide a
    // wrong order. The text is cut before the time, which is checked with a tolerance below.
    EXPECT_EQ(
        lines[0].substr(0, lines[0].find(",\"time\"")),
        R"({"name":"moneyTransaction","parameters":{"missionID":2,"amount":300.0,"category":"unlocks","rate":0.1})");
    const auto first = nlohmann::json::parse(lines[0]);
    EXPECT_NEAR(first["time"].get<double>(), 1.0, 0.02);
    EXPECT_EQ(nlohmann::json::parse(lines[1])["name"], "missionStarted");
    EXPECT_EQ(nlohmann::json::parse(lines[1])["parameters"]["missionID"], 2);
    EXPECT_EQ(nlohmann::json::parse(lines[2])["name"], "missionCompleted");
    EXPECT_EQ(nlohmann::json::parse(lines[3])["name"], "appClosed");
}

TEST_F(LocalPublisherSdkTest, RemoteValuesArriveFromTheFileAfterAShortRealDelay)
{
    // Covers the kinds of value: text is taken as it is, a number and a boolean are turned into
    // text, and the array is refused for its own key without failing the fetch.
    WriteRemoteConfig(R"({"different_coin_prices": "true", "b": 1, "c": false, "d": [1]})");
    auto sdk = Make();
    std::vector<bool> completions;
    ScopedConnection listener = sdk->OnRemoteFetchCompleted().Connect([&](bool ok) { completions.push_back(ok); });
    sdk->Start();
    // A second Start() must not begin another fetch; the single entry in completions shows it.
    sdk->Start();
    RunFrames(2);
    EXPECT_FALSE(sdk->IsRemoteFetchComplete());
    // Until the fetch completes a key reads as empty text, the same as a key without a usable
    // value.
    EXPECT_EQ(sdk->GetStringValue("different_coin_prices"), "");
    RunFor(0.5);
    EXPECT_TRUE(sdk->IsRemoteFetchComplete());
    EXPECT_EQ(completions, (std::vector<bool>{true}));
    EXPECT_EQ(sdk->GetStringValue("different_coin_prices"), "true");
    EXPECT_EQ(sdk->GetStringValue("b"), "1");
    EXPECT_EQ(sdk->GetStringValue("c"), "false");
    EXPECT_EQ(sdk->GetStringValue("d"), "");
    EXPECT_TRUE(logs->Contains("d: expected a text, a number or true/false"));
}

TEST_F(LocalPublisherSdkTest, NoFileCompletesEmptyAndABadFileFailsTheFetch)
{
    auto absent = Make();
    std::vector<bool> completions;
    ScopedConnection a = absent->OnRemoteFetchCompleted().Connect([&](bool ok) { completions.push_back(ok); });
    absent->Start();
    // Having no file counts as success with no values, so the listener gets true.
    RunFor(1.0);
    EXPECT_TRUE(absent->IsRemoteFetchComplete());

    ExpectErrors();
    WriteRemoteConfig("{\"different_coin_prices\": tru");
    auto broken = Make();
    ScopedConnection b = broken->OnRemoteFetchCompleted().Connect([&](bool ok) { completions.push_back(ok); });
    broken->Start();
    RunFor(1.0);
    EXPECT_FALSE(broken->IsRemoteFetchComplete());
    EXPECT_EQ(completions, (std::vector<bool>{true, false}));
    // One error naming the file once, for a file that is no JSON and for one that holds something else.
    WriteRemoteConfig("[1, 2]");
    // This text is valid JSON but an array rather than an object, which must fail just as the
    // broken text did.
    auto wrong = Make();
    wrong->Start();
    RunFor(1.0);
    int errors = 0;
    for (const auto& line : logs->Lines()) {
        if (line.level != log::Level::Error) {
            continue;
        }
        ++errors;
        const std::size_t first = line.text.find("remote_config.json");
        ASSERT_NE(first, std::string::npos) << line.text;
        // Searching again from just past the first hit shows that the name is not repeated within
        // the line.
        EXPECT_EQ(line.text.find("remote_config.json", first + 1), std::string::npos) << line.text;
    }
    // The log spans the whole test: one error from broken, one from wrong and none from absent.
    EXPECT_EQ(errors, 2);
}

TEST_F(LocalPublisherSdkTest, AVideoEndsOnALaterFrameAsDecidedOrWatchedAfterThreeSeconds)
{
    auto sdk = Make();
    std::vector<bool> results;
    auto record = [&](bool watched) { results.push_back(watched); };

    ASSERT_TRUE(sdk->ShowRewardedVideo("money_bag", record));
    EXPECT_FALSE(sdk->IsRewardedVideoReady());
    EXPECT_FALSE(sdk->ShowRewardedVideo("vehicle_rv", record));  // one video at a time
    ASSERT_TRUE(sdk->Showing());
    EXPECT_EQ(sdk->Showing()->location, "money_bag");
    // The two waits add up to 3.1 seconds, so the callback has to fall between 2.9 and 3.1.
    RunFor(2.9);
    EXPECT_TRUE(results.empty());
    RunFor(0.2);
    EXPECT_EQ(results, (std::vector<bool>{true}));
    EXPECT_FALSE(sdk->Showing());

    for (auto outcome : {LocalPublisherSdk::VideoOutcome::Skipped, LocalPublisherSdk::VideoOutcome::Failed}) {
        ASSERT_TRUE(sdk->ShowRewardedVideo("money_bag", record));
        sdk->DecideVideo(outcome);
        // Deciding does not call back at once; the size is still one from the video above, and the
        // result comes with the next frame.
        EXPECT_EQ(results.size(), 1u);
        RunFrames(1);
        ASSERT_EQ(results.size(), 2u);
        EXPECT_FALSE(results.back());
        // Drops this outcome so that each pass starts with just the first video's result.
        results.resize(1);
    }

    // With no video showing, the decision is kept over the following frames and used up by the
    // next one, which then ends after one frame instead of three seconds.
    sdk->DecideVideo(LocalPublisherSdk::VideoOutcome::Watched);  // decided ahead, for the next video
    RunFrames(3);
    ASSERT_TRUE(sdk->ShowRewardedVideo("vip_customer", record));
    EXPECT_EQ(results.size(), 1u);  // never inside the call
    RunFrames(1);
    EXPECT_EQ(results, (std::vector<bool>{true, true}));
}

}  // namespace eng::test
