/*
 * Exercises the gate that shows rewarded videos and freezes game time while one runs: who gets
 * paid, in what order time restarts, and what happens on a refusal, a missing result or a careless
 * handler. Tests start a video through Show and then report its outcome through the fake SDK. The
 * handlers made by Offer write into `steps` whether they paid and whether time was frozen, so
 * comparing strings checks both result and order.
 */
#include "engine/device/LocalPublisherSdk.h"
#include "engine/scene/GameObject.h"
#include "game/services/offers/RVManager.h"
#include "tests/game/services/FakePublisherSdk.h"
#include "tests/support/SceneFixture.h"

#include <string>
#include <vector>

namespace rv_manager_test {

class RVManagerTest : public eng::test::SceneFixture {
protected:
    RVManagerTest()
    {
        // The SDK is installed before the gate exists, and the frame afterwards lets the gate
        // start before a test uses it.
        eng::SetPublisherSdk(engine, sdk);
        gate = &Create("RVManager").AddComponent<RVManager>();
        RunFrames(1);
    }

    /// An offer's handler as every caller writes it: pay when watched, then let time run again.
    std::function<void(bool)> Offer(std::string name)
    {
        return [this, name](bool watched) {
            // The time state is read before RestartTime is called, so the text records how the
            // gate left time when it called the handler.
            steps.push_back(fmt::format("{} {} while {}", name, watched ? "paid" : "unpaid",
                                        engine.GetTime().Frozen() ? "frozen" : "running"));
            gate->RestartTime();
        };
    }
    // Calls ShowAdd from the input phase of a single frame, as the game would, and returns its
    // answer.
    bool Show(const std::string& location, std::function<void(bool)> handler)
    {
        bool started = false;
        auto id = engine.AddSystem(eng::FramePhase::Input, [&] {
            if (handler) {
                // Emptying the handler before the call means ShowAdd is asked at most once, even
                // if the system runs again before it is removed.
                started = gate->ShowAdd(location, std::exchange(handler, {}));
            }
        });
        RunFrames(1);
        // The system captures this function's locals by reference, so it must be gone before the
        // function returns.
        engine.RemoveSystem(id);
        return started;
    }

    std::shared_ptr<services_test::FakePublisherSdk> sdk = std::make_shared<services_test::FakePublisherSdk>();
    RVManager* gate = nullptr;
    std::vector<std::string> steps;
};

TEST_F(RVManagerTest, WithAdsOffNoVideoIsAskedForAndTimeRuns)
{
    gate->showAds = false;
    EXPECT_FALSE(Show("money_bag", Offer("bag")));
    EXPECT_TRUE(sdk->videoLocations.empty());
    EXPECT_FALSE(engine.GetTime().Frozen());
    // With ads off the handler is not called at all, unlike a refused video, which answers
    // "unpaid".
    EXPECT_TRUE(steps.empty());
}

TEST_F(RVManagerTest, PaysWhileFrozenAndOnlyThenLetsTimeRun)
{
    ASSERT_TRUE(Show("money_bag", Offer("bag")));
    EXPECT_EQ(engine.GetTime().TimeScale(), 0.0f);
    const double gameTime = engine.GetTime().GameTime();
    RunFrames(30);
    // An exact comparison is right here: over 30 frozen frames nothing may be added to the game
    // time.
    EXPECT_EQ(engine.GetTime().GameTime(), gameTime);
    EXPECT_TRUE(gate->IsShowingVideo());

    sdk->FinishVideo(true);
    EXPECT_EQ(steps, (std::vector<std::string>{"bag paid while frozen"}));
    EXPECT_FALSE(engine.GetTime().Frozen());
    EXPECT_EQ(engine.GetTime().TimeScale(), 1.0f);

    ASSERT_TRUE(Show("vehicle_rv", Offer("vehicle")));
    sdk->FinishVideo(false);  // skipped: nothing paid, time runs again all the same
    EXPECT_EQ(steps.back(), "vehicle unpaid while frozen");
    EXPECT_FALSE(engine.GetTime().Frozen());
}

TEST_F(RVManagerTest, ARefusedVideoAnswersAtOnceAndNeverStopsTime)
{
    sdk->startsVideos = false;
    EXPECT_FALSE(Show("money_bag", Offer("bag")));
    EXPECT_EQ(steps, (std::vector<std::string>{"bag unpaid while running"}));
    EXPECT_FALSE(engine.GetTime().Frozen());
    EXPECT_FALSE(gate->IsShowingVideo());
}

TEST_F(RVManagerTest, ASecondShowWhileAVideoRunsIsRefusedAndTheFirstKeepsItsReward)
{
    ASSERT_TRUE(Show("money_bag", Offer("bag")));
    EXPECT_FALSE(Show("vip_customer", Offer("vip")));
    EXPECT_EQ(sdk->videoLocations.size(), 1u);  // the SDK was not asked again
    EXPECT_TRUE(engine.GetTime().Frozen());
    sdk->FinishVideo(true);
    // The refused "vip" handler is dropped without a call, so only the first video's entry
    // appears.
    EXPECT_EQ(steps, (std::vector<std::string>{"bag paid while frozen"}));
    EXPECT_FALSE(engine.GetTime().Frozen());
}

TEST_F(RVManagerTest, AResultThatNeverComesCountsAsFailedAfterTheTimeOut)
{
    ASSERT_TRUE(Show("money_bag", Offer("bag")));
    // The time-out has to run on real time, because game time stands still during a video. 59 s is
    // inside the 60 s limit; 1.5 s more makes 60.5 s and passes it.
    AdvanceRealTime(59.0);
    EXPECT_TRUE(engine.GetTime().Frozen());
    EXPECT_TRUE(steps.empty());
    AdvanceRealTime(1.5);
    EXPECT_EQ(steps, (std::vector<std::string>{"bag unpaid while frozen"}));
    EXPECT_FALSE(engine.GetTime().Frozen());
    EXPECT_TRUE(logs->Contains("[RVManager] No result for the video at money_bag after 60 s"));

    sdk->FinishVideo(true);  // too late: nothing is paid twice
    EXPECT_EQ(steps.size(), 1u);
}

TEST_F(RVManagerTest, AnSdkThatAnswersInsideShowCannotFreezeTheGame)
{
    sdk->callBackInsideShow = true;
    // The result arrives before ShowAdd returns, so the handler pays while time still runs. The
    // answer is false because no video is left running, not because nothing was paid. Freezing
    // after such a callback would leave time stopped, as no further result would come; the extra
    // frames check that this does not happen later either.
    EXPECT_FALSE(Show("money_bag", Offer("bag")));
    EXPECT_EQ(steps, (std::vector<std::string>{"bag paid while running"}));
    RunFrames(5);
    EXPECT_FALSE(engine.GetTime().Frozen());
}

TEST_F(RVManagerTest, AHandlerThatForgetsToRestartTimeDoesNotFreezeTheGame)
{
    bool paid = false;
    // This handler never calls RestartTime, so the gate must restart time by itself and log that
    // it had to.
    ASSERT_TRUE(Show("money_bag", [&](bool watched) { paid = watched; }));
    sdk->FinishVideo(true);
    EXPECT_TRUE(paid);
    EXPECT_FALSE(engine.GetTime().Frozen());
    EXPECT_TRUE(logs->Contains("did not restart time"));
}

TEST_F(RVManagerTest, TheLocalSdkWatchesAVideoOnALaterFrameAfterThreeSeconds)
{
    eng::LocalPublisherSdk::Settings settings;
    eng::SetPublisherSdk(engine, std::make_shared<eng::LocalPublisherSdk>(engine, settings));
    ASSERT_TRUE(Show("money_bag", Offer("bag")));
    // At 60 frames a second this is 1 s, too early for a result; the 125 frames that follow bring
    // it to about 3.08 s. The video's wait must go on while game time is frozen.
    RunFrames(60);
    EXPECT_TRUE(steps.empty());
    RunFrames(125);
    EXPECT_EQ(steps, (std::vector<std::string>{"bag paid while frozen"}));
    EXPECT_FALSE(engine.GetTime().Frozen());
}

}  // namespace rv_manager_test
