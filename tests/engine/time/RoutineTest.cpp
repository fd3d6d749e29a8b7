/*
 * Steps a scene frame by frame and checks when coroutines, scheduled calls and fixed steps run.
 * Coroutine bodies write to a recorder, so the order and count of its events show which wait ended
 * when. Waits differ in their clock: game seconds stop while time is frozen, unscaled and real
 * time go on. Lifetimes differ too: a routine ends when its component is disabled, a scheduled
 * call only when it is cancelled or its component destroyed, and a task outlives the component.
 * The expected frame counts rest on frames of 1/60 s.
 */
#include "engine/core/Expects.h"
#include "engine/scene/Engine.h"
#include "engine/time/Routine.h"
#include "engine/time/Task.h"
#include "tests/support/Recorder.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

class Host : public Component {};

class RoutineTest : public test::SceneFixture {
protected:
    Host& host = Create("Host").AddComponent<Host>();
    test::Recorder recorder;
};

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWaitThenResumesAfterGameSeconds)
{
    // The captures live in this closure, not in the coroutine frame, so the closure must outlive
    // the routine. Calling a temporary lambda inside StartRoutine would leave the captured this
    // dangling after the first wait.
    auto routine = [this]() -> Routine {
        recorder.Add("begin");
        co_await WaitSeconds(0.5);
        recorder.Add("after");
    };
    host.StartRoutine(routine());
    EXPECT_EQ(recorder.Events(), (std::vector<std::string>{"begin"}));
    // 29 frames are about 0.483 s, one frame short of the half second.
    RunFrames(29);
    EXPECT_EQ(recorder.Count("after"), 0u);
    RunFrames(1);  // 30 frames of 1/60 s
    EXPECT_EQ(recorder.Count("after"), 1u);
    EXPECT_EQ(engine.Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, GameTimeHoldsAtScaleZeroWhileUnscaledAndRealTimeRun)
{
    auto game = [this]() -> Routine {
        co_await WaitSeconds(1.0);
        recorder.Add("game");
    };
    auto unscaled = [this]() -> Routine {
        co_await WaitUnscaledSeconds(1.0);
        recorder.Add("unscaled");
    };
    host.StartRoutine(game());
    host.StartRoutine(unscaled());
    FreezeHold hold = engine.GetTime().Freeze();
    const double gameBefore = engine.GetTime().GameTime();
    // Two real seconds pass, twice what either wait asks for, so only the frozen clock can keep
    // "game" back.
    RunFrames(120);
    EXPECT_EQ(engine.GetTime().GameTime(), gameBefore);
    EXPECT_NEAR(engine.GetTime().RealTime(), 2.0, 1e-9);
    EXPECT_EQ(recorder.Events(), (std::vector<std::string>{"unscaled"}));
    hold.Release();
    // No game time has counted towards the wait so far, so it still needs its full second.
    RunFor(1.0);
    EXPECT_EQ(recorder.Count("game"), 1u);
}

TEST_F(RoutineTest, FreezeHoldsNestAndTheSetScaleReturnsWithTheLastRelease)
{
    Time& time = engine.GetTime();
    ASSERT_TRUE(time.SetTimeScale(2.0f));
    FreezeHold screen = time.Freeze();
    FreezeHold video = time.Freeze();
    EXPECT_EQ(time.TimeScale(), 0.0f);
    screen.Release();
    // If a second release counted again, it would also use up the hold of video, and the scale
    // would return to 2 too early.
    screen.Release();  // twice is harmless
    EXPECT_EQ(time.TimeScale(), 0.0f) << "one pause is still open";
    // Overwriting a hold with an empty one releases it just as Release does.
    video = FreezeHold{};
    EXPECT_EQ(time.TimeScale(), 2.0f);
    EXPECT_FALSE(time.SetTimeScale(-1.0f));
    EXPECT_FALSE(time.SetFixedDeltaTime(0.0f));
    EXPECT_FALSE(time.SetFixedDeltaTime(-0.02f));
    EXPECT_FLOAT_EQ(time.FixedDeltaTime(), 0.02f) << "a refused step keeps the previous one";
}

TEST_F(RoutineTest, FixedStepsFollowGameTime)
{
    struct Counter : Component {
        int steps = 0;
        void OnFixedUpdate() override { ++steps; }
    };
    Counter& counter = Create("Counter").AddComponent<Counter>();
    RunFrames(60);  // one second: 50 steps of 0.02 s
    EXPECT_EQ(counter.steps, 50);
    engine.GetTime().SetTimeScale(0.0f);
    RunFrames(60);
    EXPECT_EQ(counter.steps, 50);
}

TEST_F(RoutineTest, EveryScaleUpToAHundredKeepsItsStepsAndFallingBehindIsSaidOncePerStretch)
{
    struct Counter : Component {
        int steps = 0;
        void OnFixedUpdate() override { ++steps; }
    };
    Counter& counter = Create("Counter").AddComponent<Counter>();
    // Each frame now carries 100/60 = 1.67 s of game time, about 83 fixed steps of 0.02 s.
    engine.GetTime().SetTimeScale(100.0f);
    RunFrames(60);  // a hundred seconds of game time, 5000 steps (the last may wait for the next frame), none dropped
    EXPECT_NEAR(counter.steps, 5000, 1);
    EXPECT_EQ(logs->Count(log::Level::Warn), 0);

    engine.GetTime().SetTimeScale(1000.0f);  // past what a frame holds: game time is dropped in every frame ...
    RunFrames(30);
    // Counts over the whole log, not since the last call, which is why the second stretch below
    // expects 2.
    auto behind = [&] {
        int count = 0;
        for (const auto& line : logs->Lines()) {
            count += line.text.find("Fixed steps fell behind") != std::string::npos ? 1 : 0;
        }
        return count;
    };
    EXPECT_EQ(behind(), 1) << "... and said once";
    engine.GetTime().SetTimeScale(1.0f);
    // The stretch has to end with a recovery before a new one can be reported.
    RunFrames(2);
    EXPECT_TRUE(logs->Contains("Fixed steps keep up again"));
    engine.GetTime().SetTimeScale(1000.0f);
    RunFrames(5);
    EXPECT_EQ(behind(), 2) << "a new stretch is said again";
}

TEST_F(RoutineTest, ARoutineOfADisabledComponentNeverResumesAndADestroyedOneNeverRuns)
{
    // The name is taken by value, so it is copied into the coroutine frame. A reference would
    // dangle once the temporary string at the call is gone.
    auto routine = [this](std::string name) -> Routine {
        co_await NextFrame();
        recorder.Add(name);
    };
    host.StartRoutine(routine("disabled"));
    host.SetEnabled(false);
    RunFrames(3);
    host.SetEnabled(true);
    RunFrames(3);
    EXPECT_EQ(recorder.Count("disabled"), 0u) << "disabling stops routines for good";

    host.StartRoutine(routine("destroyed"));
    engine.Destroy(host.GetGameObject());
    RunFrames(3);
    EXPECT_EQ(recorder.Count("destroyed"), 0u);
    EXPECT_EQ(engine.Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, ARoutineMayStopItselfAndItsOwnerMidway)
{
    auto routine = [this]() -> Routine {
        co_await NextFrame();
        recorder.Add("one");
        // A coroutine may only be destroyed while suspended, so its frame has to last until the
        // body reaches the next co_await, from which it never returns.
        host.SetEnabled(false);  // stops this very routine
        co_await NextFrame();
        recorder.Add("two");
    };
    host.StartRoutine(routine());
    RunFrames(5);
    EXPECT_EQ(recorder.Events(), (std::vector<std::string>{"one"}));
}

TEST_F(RoutineTest, NestedRoutinesRunInOrderAndWaitsNameTheirPhase)
{
    auto inner = [this]() -> Routine {
        recorder.Add("inner start");
        co_await WaitFrames(2);
        recorder.Add("inner end");
    };
    auto outer = [this, inner]() -> Routine {
        // Awaiting a routine runs it as a nested one; the outer body goes on only after "inner
        // end".
        co_await inner();
        recorder.Add("outer");
        co_await WaitEndOfFrame();
        recorder.Add("end of frame");
        co_await WaitFixedStep();
        recorder.Add("fixed");
        // Lives in the frame of the outer coroutine, so both lambdas below can refer to it across
        // the waits.
        bool flag = false;
        // Due after about 6 frames, which together with the earlier waits fits into the 20 frames
        // run below.
        host.Invoke("raise", 0.1f, [&flag] { flag = true; });
        co_await WaitUntil([&flag] { return flag; });
        recorder.Add("condition");
    };
    host.StartRoutine(outer());
    RunFrames(20);
    EXPECT_EQ(recorder.Events(), (std::vector<std::string>{"inner start", "inner end", "outer", "end of frame",
                                                           "fixed", "condition"}));
}

TEST_F(RoutineTest, ScheduledCallsRunByNameAndCancel)
{
    int once = 0;
    int repeated = 0;
    host.Invoke("Spawn", 0.5f, [&] { ++once; });
    host.InvokeRepeating("UpdateQueue", 0.0f, 2.0f, [&] { ++repeated; });
    EXPECT_TRUE(host.IsInvoking("Spawn"));
    host.CancelInvoke("Spawn");
    EXPECT_FALSE(host.IsInvoking("Spawn"));
    RunFor(4.5);
    EXPECT_EQ(once, 0);
    EXPECT_EQ(repeated, 3);  // at 0, 2 and 4 s
    host.SetEnabled(false);
    // Moves the clock from 4.5 to 6.5 s, past the repeat due at 6 s.
    RunFor(2.0);
    EXPECT_EQ(repeated, 4) << "scheduled calls go on while disabled";
    engine.Destroy(host.GetGameObject());
    // Runs on to 10.5 s, past the repeats that would have been due at 8 and 10 s.
    RunFor(4.0);
    EXPECT_EQ(repeated, 4) << "and end with their component";
}

TEST_F(RoutineTest, AsyncTasksWaitRealTimeAndResumeWhileGameTimeIsFrozen)
{
    // Turns false once the component is destroyed, which a raw pointer would not do.
    Ref<Host> target(&host);
    auto task = [&]() -> Task {
        co_await DelayRealMs(1500);
        recorder.Add(target ? "alive" : "gone");
        co_await DelayRealMs(1000);
        recorder.Add(target ? "alive" : "gone");
    };
    FreezeHold hold = engine.GetTime().Freeze();
    // Started without an owner, so destroying the host does not stop it; the body has to check
    // target after each wait.
    task();
    // 1500 ms are 90 frames, so the delay is still open after 89.
    RunFrames(89);
    EXPECT_TRUE(recorder.Events().empty());
    RunFrames(1);
    EXPECT_EQ(recorder.Events(), (std::vector<std::string>{"alive"}));
    engine.Destroy(host.GetGameObject());
    AdvanceRealTime(1.0);
    EXPECT_EQ(recorder.Events(), (std::vector<std::string>{"alive", "gone"}));
}

TEST_F(RoutineTest, AProgrammingErrorInARoutineReachesTheCaller)
{
    auto routine = []() -> Routine {
        // Puts the throw into a later frame, so it has to travel out through RunFrames rather than
        // StartRoutine.
        co_await NextFrame();
        Expects(false, "bad index");
    };
    host.StartRoutine(routine());
    EXPECT_THROW(RunFrames(1), ProgrammingError);
    EXPECT_EQ(engine.Routines().RunningCount(), 0u);
}

}  // namespace
}  // namespace eng
