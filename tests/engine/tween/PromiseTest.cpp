/*
 * Checks how a promise passes its value to continuations and to coroutines. The plain tests drive
 * promises by hand, with no engine: a resolve there runs the attached continuations before it
 * returns, so results can be read on the next line. The PromiseWaitTest cases await promises
 * inside routines on a scene component, where a resolve just makes the routine ready and a later
 * frame resumes it. Both kinds write to a recorder, so order is compared as a list of strings.
 */
#include "engine/tween/Promise.h"

#include "engine/scene/Engine.h"
#include "engine/tween/PromiseWait.h"
#include "tests/support/Recorder.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace eng {
namespace {

TEST(PromiseTest, RunsContinuationsInAttachOrderAndIgnoresLaterResolves)
{
    test::Recorder recorder;
    Promise<int> promise;
    Promise<int> copy = promise;  // copies share one state
    promise.Then([&](int v) { recorder.Add("a" + std::to_string(v)); });
    // Attached through the copy but resolved in line with the others, which shows that the list of
    // continuations belongs to the shared state and not to a handle.
    copy.Then([&](int v) {
        recorder.Add("b" + std::to_string(v));
        // Attached while the promise resolves: runs after those attached before it, not in between.
        promise.Then([&](int w) { recorder.Add("d" + std::to_string(w)); });
    });
    promise.Then([&] { recorder.Add("c"); });
    EXPECT_TRUE(recorder.Events().empty());

    EXPECT_TRUE(copy.Resolve(7));
    // The second resolve reports false and leaves the first value in place: no "a8" is recorded
    // and Value() stays 7.
    EXPECT_FALSE(promise.Resolve(8));
    EXPECT_EQ(recorder.Events(), (std::vector<std::string>{"a7", "b7", "c", "d7"}));
    EXPECT_EQ(promise.Value(), 7);

    promise.Then([&](int v) { recorder.Add("late" + std::to_string(v)); });  // already resolved: at once
    EXPECT_EQ(recorder.Events().back(), "late7");
}

TEST(PromiseTest, ChainsValuesAndWaitsForPromisesReturnedByContinuations)
{
    Promise<int> first;
    Promise<void> inner;
    std::string seen;
    // Three links with three result types: 21 becomes 42, the second link returns a promise that
    // holds up the third, and the third builds "42!" from the text the second one stored.
    Promise<std::string> chained = first.Then([](int v) { return v * 2; })
                                       .Then([&](int v) {
                                           seen = std::to_string(v);
                                           return inner;
                                       })
                                       .Then([&] { return seen + "!"; });
    first.Resolve(21);
    EXPECT_EQ(seen, "42");
    EXPECT_TRUE(chained.IsPending());  // waits for the promise the continuation returned
    inner.Resolve();
    ASSERT_TRUE(chained.IsResolved());
    EXPECT_EQ(chained.Value(), "42!");

    // A continuation that returns nothing yields a Promise<void>, and as its source is already
    // resolved, so is the result.
    Promise<void> done = Promise<int>::Resolved(1).Then([](int) {});
    EXPECT_TRUE(done.IsResolved());
}

TEST(PromiseTest, ReadingThePendingValueIsAProgrammingError)
{
    Promise<int> pending;
    EXPECT_THROW((void)pending.Value(), ProgrammingError);
}

class Waiter : public Component {};

class PromiseWaitTest : public test::SceneFixture {
protected:
    Waiter& waiter = Create("Waiter").AddComponent<Waiter>();
    test::Recorder recorder;
};

TEST_F(PromiseWaitTest, ARoutineResumesWithTheValueOnTheFrameAfterTheResolve)
{
    Promise<int> promise;
    // The lambda is kept in a named local because a coroutine reaches its captures through the
    // closure object, which therefore has to outlive the routine.
    auto routine = [&]() -> Routine {
        const int value = co_await WaitPromise(promise);
        recorder.Add("got " + std::to_string(value));
        co_await WaitPromise(Promise<void>::Resolved());  // no wait at all
        recorder.Add("after resolved");
    };
    waiter.StartRoutine(routine());
    RunFrames(5);
    EXPECT_TRUE(recorder.Events().empty());
    promise.Resolve(3);
    EXPECT_TRUE(recorder.Events().empty());  // routines resume in the frame's routine pass
    RunFrames(1);
    EXPECT_EQ(recorder.Events(), (std::vector<std::string>{"got 3", "after resolved"}));
}

TEST_F(PromiseWaitTest, ANeverResolvedPromiseHoldsTheRoutineUntilItsComponentStops)
{
    Promise<void> never;
    auto routine = [&]() -> Routine {
        co_await WaitPromise(never);
        recorder.Add("resumed");
    };
    waiter.StartRoutine(routine());
    RunFrames(60);
    EXPECT_EQ(engine.Routines().RunningCount(), 1u);
    // Disabling the component ends the routine for good instead of pausing it, which is the way
    // out of a wait that nothing will resolve.
    waiter.SetEnabled(false);
    RunFrames(1);
    EXPECT_EQ(engine.Routines().RunningCount(), 0u);
    EXPECT_TRUE(recorder.Events().empty());
}

}  // namespace
}  // namespace eng
