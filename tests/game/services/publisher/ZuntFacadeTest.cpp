/*
 * Checks the static publisher facades, first with no SDK in the engine and then with a fake one.
 * Without an SDK they log and give fixed answers; with one they pass arguments on, return its
 * answers and keep a video's callback until the result comes. Most calls go through InFrame, which
 * makes them during the input phase of one frame. The last test starts setup from a JSON list of
 * services and makes sure that a second setup changes nothing.
 */
#include "engine/data/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/services/publisher/SDKFenwyInit.h"
#include "game/services/publisher/ZuntAnalytics.h"
#include "game/services/publisher/ZuntCore.h"
#include "game/services/publisher/ZuntGameProgression.h"
#include "game/services/publisher/ZuntPrivacySettings.h"
#include "game/services/publisher/ZuntRateUs.h"
#include "game/services/publisher/ZuntRewardedAds.h"
#include "game/services/publisher/ZuntState.h"
#include "tests/game/services/FakePublisherSdk.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/TempDir.h"

#include <fstream>

namespace zunt_facade_test {

using namespace Ondrava::ZuntPlugins;

/// A service type the included-services list can name.
class LocalAnalyticsService final : public eng::Component {};

class ZuntFacadeTest : public eng::test::SceneFixture {
protected:
    // Called by the tests and not by a constructor, so that one test can run without an SDK. The
    // engine and the test share the object: the test sets its answers and reads what it recorded.
    std::shared_ptr<services_test::FakePublisherSdk> InstallSdk()
    {
        auto sdk = std::make_shared<services_test::FakePublisherSdk>();
        eng::SetPublisherSdk(engine, sdk);
        return sdk;
    }
    // Compares whole lines, because "ZuntRateUs::Popup:" and "ZuntRateUs::Popup" are different
    // messages and a search for the shorter text would also find the longer one.
    int Lines(std::string_view text) const
    {
        int count = 0;
        for (const auto& line : logs->Lines()) {
            count += line.text == text ? 1 : 0;
        }
        return count;
    }
    /// Facade calls run inside a frame, as in the game.
    void InFrame(std::function<void()> call)
    {
        auto id = engine.AddSystem(eng::FramePhase::Input, [&] {
            if (call) {
                // The call is moved out before it runs, so it happens once even if the system is
                // run again. The system refers to `call` on this stack frame and is removed before
                // the method returns.
                std::exchange(call, {})();
            }
        });
        RunFrames(1);
        engine.RemoveSystem(id);
    }
};

TEST_F(ZuntFacadeTest, WithoutTheSdkEveryCallGivesItsFixedAnswer)
{
    int callbacks = 0;
    InFrame([&] {
        ZuntAnalytics::LogEvent("itemUnlocked", {{"source", std::string("ride")}}, false, false);
        ZuntGameProgression::ProgressionEvents::MissionStarted(1, {});
        ZuntGameProgression::ProgressionEvents::MissionComplete({});
        EXPECT_EQ(ZuntAnalytics::GetStringValue("different_coin_prices"), "");
        EXPECT_FALSE(ZuntAnalytics::IsRemoteFetchComplete());
        EXPECT_TRUE(ZuntPrivacySettings::ShouldShowPrivacySettings());
        ZuntPrivacySettings::ShowPrivacySettings([&] { ++callbacks; });
        EXPECT_FALSE(ZuntRewardedAds::IsReady());
        EXPECT_FALSE(ZuntRewardedAds::Show("money_bag", [&](bool) { ++callbacks; }));
        ZuntRateUs::Popup();
    });
    // Without an SDK the callbacks are dropped, not answered with false. The extra frames make
    // sure that none arrives late.
    RunFrames(10);
    EXPECT_EQ(callbacks, 0);
    EXPECT_TRUE(logs->Contains("ZuntRewardedAds::Show:location=money_bag"));
    EXPECT_EQ(Lines("ZuntRateUs::Popup:"), 1);
    EXPECT_EQ(Lines("ZuntRateUs::Popup"), 1);
    EXPECT_EQ(logs->Count(eng::log::Level::Warn), 0);
}

TEST_F(ZuntFacadeTest, WithTheSdkCallsPassOnTheirArgumentsAndAnswers)
{
    auto sdk = InstallSdk();
    sdk->remoteValues["different_coin_prices"] = "true";
    sdk->remoteValues["overridden"] = "remote";
    InFrame([&] {
        ZuntAnalytics::LogEvent("itemUnlocked", {{"source", std::string("ride")}}, false, false);
        ZuntGameProgression::ProgressionEvents::MissionStarted(3, {{"missionName", std::string("Level 3")}});
        ZuntAnalytics::OverrideRemoteValue("overridden", "local");
        EXPECT_EQ(ZuntAnalytics::GetStringValue("different_coin_prices"), "true");
        // The local override wins over the value the SDK holds: the fake has "remote" for this
        // key, yet the facade returns "local".
        EXPECT_EQ(ZuntAnalytics::GetStringValue("overridden"), "local");
        EXPECT_FALSE(ZuntPrivacySettings::ShouldShowPrivacySettings());
        ZuntPrivacySettings::ShowPrivacySettings();
        EXPECT_TRUE(ZuntRewardedAds::IsReady());
    });
    // One event, not two: MissionStarted reaches the SDK through its separate progression call,
    // checked below, and is not logged as an ordinary event as well.
    ASSERT_EQ(sdk->events.size(), 1u);
    EXPECT_EQ(sdk->events[0].name, "itemUnlocked");
    EXPECT_EQ(sdk->events[0].targets, 4);
    EXPECT_EQ(sdk->events[0].parameters, (eng::EventParameters{{"source", std::string("ride")}}));
    ASSERT_EQ(sdk->progression.size(), 1u);
    EXPECT_EQ(sdk->progression[0].missionID, 3);
    EXPECT_EQ(sdk->privacyShown, 1);

    bool fetched = false;
    // The connection ends with the test's scope. It is declared after `fetched`, so it is released
    // first and the handler cannot write to a variable that is gone.
    eng::ScopedConnection listener =
        ZuntAnalytics::OnRemoteFetchCompletedEvent().Connect([&](bool ok) { fetched = ok; });
    sdk->CompleteFetch(true);
    EXPECT_TRUE(fetched);
    EXPECT_TRUE(ZuntAnalytics::IsRemoteFetchComplete());
}

TEST_F(ZuntFacadeTest, TheRatingPromptFollowsTheSdksSwitchAndRule)
{
    auto sdk = InstallSdk();
    sdk->ratingSwitchedOff = true;
    InFrame([] { ZuntRateUs::Popup(); });
    EXPECT_EQ(sdk->ratingShown, 0);
    EXPECT_EQ(Lines("ZuntRateUs::Popup:"), 1);
    // With an SDK present only the entry line is logged. The second line belongs to the case
    // without an SDK, where both appear once.
    EXPECT_EQ(Lines("ZuntRateUs::Popup"), 0);

    sdk->ratingSwitchedOff = false;
    // The prompt needs both conditions: the switch is on from here, but while the rating is not
    // due nothing is shown. Only the third call, with both met, raises the count to 1.
    sdk->ratingDue = false;
    InFrame([] { ZuntRateUs::Popup(); });
    EXPECT_EQ(sdk->ratingShown, 0);
    sdk->ratingDue = true;
    InFrame([] { ZuntRateUs::Popup(); });
    EXPECT_EQ(sdk->ratingShown, 1);
}

TEST_F(ZuntFacadeTest, AStartedVideoCallsBackOnceLaterAndARefusalAtOnce)
{
    auto sdk = InstallSdk();
    std::vector<bool> results;
    InFrame([&] { EXPECT_TRUE(ZuntRewardedAds::Show("money_bag", [&](bool w) { results.push_back(w); })); });
    // An accepted video must not answer from inside Show; the callback waits for FinishVideo.
    EXPECT_TRUE(results.empty());
    sdk->FinishVideo(true);
    sdk->FinishVideo(true);  // an SDK that reports twice still reaches the game once
    EXPECT_EQ(results, (std::vector<bool>{true}));

    sdk->startsVideos = false;
    bool answered = true;
    InFrame([&] {
        // A refusal is answered before Show returns. The size is checked inside the frame because
        // afterwards an immediate answer could not be told from one given later in the same frame.
        answered = ZuntRewardedAds::Show("vehicle_rv", [&](bool w) { results.push_back(w); });
        EXPECT_EQ(results.size(), 2u);  // before Show returned
    });
    EXPECT_FALSE(answered);
    EXPECT_EQ(results, (std::vector<bool>{true, false}));
}

TEST_F(ZuntFacadeTest, ARefusedShowLeavesTheRunningVideosCallbackInPlace)
{
    auto sdk = InstallSdk();
    std::vector<std::string> heard;
    InFrame([&] {
        ZuntRewardedAds::Show("money_bag", [&](bool w) { heard.push_back(w ? "bag watched" : "bag failed"); });
        // The second request is refused while the first video is still pending. Its false goes
        // straight to its own callback and must not replace the stored one, so "truck refused" is
        // heard first and "bag watched" follows when the video finishes.
        sdk->startsVideos = false;
        ZuntRewardedAds::Show("IdleEarnings_wood_TruckSpeedUp",
                              [&](bool w) { heard.push_back(w ? "truck watched" : "truck refused"); });
    });
    sdk->FinishVideo(true);
    EXPECT_EQ(heard, (std::vector<std::string>{"truck refused", "bag watched"}));
}

TEST_F(ZuntFacadeTest, SetupAddsTheListedServicesOnceAndLogsUnknownNames)
{
    auto sdk = InstallSdk();
    eng::test::TempDir resources;
    // The stream is a temporary, so the file is written and closed at the end of this statement,
    // before setup reads it. Only the first of the two names is registered below.
    std::ofstream(resources / "zuntIncludedServices_gp.json")
        << R"({"services": ["zunt_facade_test::LocalAnalyticsService", "No::SuchService"]})";
    eng::data::ComponentRegistry registry;
    registry.Register<LocalAnalyticsService>();
    // Folder and registry must be set before the boot component starts, since setup reads the list
    // from the one and turns names into components with the other. The state keeps a plain
    // pointer, so the registry has to outlive setup.
    ZuntState& state = engine.Service<ZuntState>();
    state.resourceFolder = resources.Path();
    state.registry = &registry;

    Create("Boot").AddComponent<SDKFenwyInit>();
    RunFrames(1);
    EXPECT_TRUE(ZuntCore::IsSetUp());
    EXPECT_EQ(sdk->starts, 1);
    EXPECT_EQ(Lines("ZuntCore::Setup"), 1);
    EXPECT_TRUE(logs->Contains("ZuntCore::Setup: Added zunt_facade_test::LocalAnalyticsService ZuntPlugins"));
    EXPECT_TRUE(logs->Contains("ZuntCore::Setup: Couldn't find No::SuchService"));
    // The test creates only "Boot"; the object that carries the listed services is made during
    // setup.
    eng::GameObject* host = engine.Find("ZuntPlugins");
    ASSERT_NE(host, nullptr);
    EXPECT_NE(host->GetComponent<LocalAnalyticsService>(), nullptr);

    // Counted before the second Setup, so that a service added twice would show as a larger
    // number.
    const std::size_t components = host->Components().size();
    InFrame([] { ZuntCore::Setup(); });
    EXPECT_EQ(Lines("ZuntCore::Setup:: was called already in this lifecycle."), 1);
    EXPECT_EQ(sdk->starts, 1);
    EXPECT_EQ(host->Components().size(), components);
}

}  // namespace zunt_facade_test
