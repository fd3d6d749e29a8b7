// A timed area: it acts once the actor has stood still for its time-out, and shows the timer on a bar.
#include "game/player/interaction/TimerInteractionController.h"

#include "tests/game/player/interaction/InteractionFixture.h"

#include <gtest/gtest.h>

namespace interaction_test {

/// Notes the game time of every time-out, and of the frame its latch was set in.
class CountingTimerArea final : public TimerInteractionController {
public:
    // A negative value means that the actor has not yet been seen standing still in this
    // interaction.
    double latchedAt = -1.0;
    std::vector<double> timeouts;

    void OnTimeout() override { timeouts.push_back(GetEngine().GetTime().GameTime()); }
    // The base runs first, so a latch it sets is noted in the same frame. The check for a negative
    // value keeps the first such time.
    void OnInteraction() override
    {
        TimerInteractionController::OnInteraction();
        if (latchedAt < 0.0 && HasStopped()) {
            latchedAt = GetEngine().GetTime().GameTime();
        }
    }
    // Only the latch time is reset. The time-outs add up over several visits, which is why the
    // non-repeating test expects 2 after the actor returns.
    void OnInteractionBegin() override
    {
        TimerInteractionController::OnInteractionBegin();
        latchedAt = -1.0;
    }

protected:
    // Instances have the same type as the area, so they record too, and the dynamic_cast in the
    // instance test succeeds.
    InteractionController& NewInstance() override { return AddInstance<CountingTimerArea>(); }
};

class TimerInteractionControllerTest : public InteractionFixture {
protected:
    /// A bar whose content object shows while it is active.
    ProgressBar& MakeBar()
    {
        eng::Engine::Batch batch(engine);
        eng::GameObject& object = Create("Bar");
        eng::GameObject& content = Create("Content", &object.GetTransform());
        // Switched off before the bar exists, so that the bar starts hidden.
        content.SetActive(false);
        auto& bar = object.AddComponent<ProgressBar>();
        bar.content = &content;
        return bar;
    }
    static bool Shown(const ProgressBar& bar) { return bar.content->ActiveSelf(); }
};

TEST_F(TimerInteractionControllerTest, ARepeatingAreaPaysAtEveryTimeOutWhileTheActorStays)
{
    auto [area, trigger] = MakeArea<CountingTimerArea>();
    [[maybe_unused]] Actor a = MakeActor("A", {0, 0, 0});
    // With one second per time-out, 3.5 s leave room for three and the short wait before the
    // latch, but not for a fourth.
    RunFor(3.5);
    ASSERT_EQ(area->timeouts.size(), 3u);
    double previous = area->latchedAt;
    for (double at : area->timeouts) {
        // A time-out can only fall on a frame, so the gap may be off by up to one and a half
        // frames.
        EXPECT_NEAR(at - previous, 1.0, 1.5 * kFrame);
        previous = at;
    }
    EXPECT_EQ(area->State(), InteractionState::Interacting);
}

TEST_F(TimerInteractionControllerTest, ANonRepeatingAreaPaysOnceAndEndsUntilTheActorComesBack)
{
    auto [area, trigger] = MakeArea<CountingTimerArea>();
    area->repeats = false;
    Actor a = MakeActor("A", {0, 0, 0});
    // Long enough for a repeating area to pay again, so a single entry shows that the interaction
    // ended with the actor still inside.
    RunFor(3.0);
    EXPECT_EQ(area->timeouts.size(), 1u);
    EXPECT_FALSE(area->IsInteracting());
    a.MoveTo(kOutside);
    RunFrames(1);
    a.MoveTo({0, 0, 0});
    RunFor(1.2);
    EXPECT_EQ(area->timeouts.size(), 2u);
}

TEST_F(TimerInteractionControllerTest, ATimerWaitsWhileTheActorMoves)
{
    auto [area, trigger] = MakeArea<CountingTimerArea>();
    Actor a = MakeActor("A");
    a.Walk({0.2f, 0, 0});
    a.MoveTo({0, 0, 0});
    // Twice the one-second time-out, yet the timer must not have started.
    RunFor(2.0);
    EXPECT_TRUE(area->timeouts.empty());
    EXPECT_EQ(area->Timer(), 0.0f);
    a.StandStill();
    RunFor(1.1);
    EXPECT_EQ(area->timeouts.size(), 1u);
}

TEST_F(TimerInteractionControllerTest, KeepsAPartialTimerOnlyWhenAskedAndNeverAFullOne)
{
    struct Row {
        const char* name;
        bool keepProgress;
        bool repeats;
        double stand;   ///< seconds in the area before leaving
        float resumed;  ///< the progress the next interaction starts from
    };
    // Standing for 0.65 s gives a progress of only about 0.6, because roughly 0.05 s pass before
    // the timer runs. The last row stands past the time-out, so there is nothing partial to keep.
    const std::vector<Row> rows = {
        {"kept at 60 %", true, true, 0.65, 0.6f},
        {"not kept", false, true, 0.65, 0.0f},
        {"kept but complete", true, false, 1.5, 0.0f},
    };
    float z = 0.0f;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto [area, trigger] = MakeArea<CountingTimerArea>({0, 0, z});
        area->keepProgress = row.keepProgress;
        area->repeats = row.repeats;
        ProgressBar& bar = MakeBar();
        area->progress = &bar;
        Actor a = MakeActor("A", {0, 0, z});
        RunFor(row.stand);
        a.MoveTo(kOutside);
        RunFrames(1);
        // Read after leaving and again after the next begin handler, as either could reset or
        // restore the timer.
        EXPECT_NEAR(area->Progress(), row.resumed, 0.02f);
        EXPECT_EQ(Shown(bar), row.resumed > 0.0f);  // a kept partial timer stays on show
        a.MoveTo({0, 0, z});
        RunFrames(1);  // the begin handler
        EXPECT_NEAR(area->Progress(), row.resumed, 0.02f);
        // Moves the next row away from the area and actor that this one leaves behind.
        z += 10.0f;
    }
}

TEST_F(TimerInteractionControllerTest, TheBarShowsTheTimerWhileAnInteractionRuns)
{
    auto [area, trigger] = MakeArea<CountingTimerArea>();
    area->timeout = 2.0f;
    ProgressBar& bar = MakeBar();
    area->progress = &bar;
    Actor a = MakeActor("A");
    RunFrames(2);
    EXPECT_FALSE(Shown(bar));
    a.MoveTo({0, 0, 0});
    RunFor(1.0);
    EXPECT_TRUE(Shown(bar));
    // About 0.95 s of 2 s have been counted, a value near 0.475, which the tolerance of 0.03
    // allows for.
    EXPECT_NEAR(bar.Value(), 0.5f, 0.03f);
    RunFor(0.5);  // the shown value chases the target, a little behind it
    EXPECT_GT(bar.currentValue, 0.55f);
    EXPECT_LT(bar.currentValue, 0.75f);
    a.MoveTo(kOutside);
    // Leaving hides the bar and sets the shown value to 0 within one frame, with no gradual fall.
    RunFrames(1);
    EXPECT_FALSE(Shown(bar));
    EXPECT_EQ(bar.currentValue, 0.0f);
}

TEST_F(TimerInteractionControllerTest, AnInstanceTakesTheAreasTimingAndBarButNeverKeepsProgress)
{
    auto [area, trigger] = MakeArea<CountingTimerArea>();
    area->allowMultiple = true;
    area->timeout = 0.5f;
    area->repeats = false;
    area->keepProgress = true;
    ProgressBar& bar = MakeBar();
    area->progress = &bar;
    Actor a = MakeActor("A", {0, 0, 0});
    RunFrames(1);
    auto* instance = dynamic_cast<CountingTimerArea*>(area->FindInstance(*a.actor));
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->timeout, 0.5f);
    EXPECT_FALSE(instance->repeats);
    EXPECT_EQ(instance->progress.Get(), &bar);
    // The area's own flag is true, so this one setting is deliberately not carried over.
    EXPECT_FALSE(instance->keepProgress);
    // A finished instance may be destroyed: watch it through a handle, frame by frame.
    eng::Ref<CountingTimerArea> alive(instance);
    std::size_t seen = 0;
    // Sixty frames are about one second, twice the time-out, so a second payment would be noticed
    // if the instance lived on.
    for (int frame = 0; frame < 60 && alive; ++frame) {
        RunFrames(1);
        // The frame just run may have destroyed the instance, so the handle is tested again before
        // use, and the last count read stays in seen.
        if (alive) {
            seen = alive->timeouts.size();
        }
    }
    EXPECT_EQ(seen, 1u);
    // The time-out ran on the instance, and the area itself recorded none.
    EXPECT_TRUE(area->timeouts.empty());
}

TEST_F(TimerInteractionControllerTest, AZeroTimeOutCountsAsComplete)
{
    auto [area, trigger] = MakeArea<CountingTimerArea>();
    area->timeout = 0.0f;
    ProgressBar& bar = MakeBar();
    area->progress = &bar;
    // Complete even before an actor has come.
    EXPECT_EQ(area->Progress(), 1.0f);
    [[maybe_unused]] Actor a = MakeActor("A", {0, 0, 0});
    RunFrames(6);
    EXPECT_EQ(area->timeouts.size(), 4u);  // every frame from the first interacting one
    EXPECT_EQ(bar.currentValue, 1.0f);     // full, never a division by zero
}

}  // namespace interaction_test
