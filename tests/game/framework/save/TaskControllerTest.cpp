/*
 * Checks a component that queues work for the main thread's frames and runs other work in the
 * background, with results returning through the same queue. RunFrames steps the queue by hand, so
 * a test decides when queued entries run. Promises hold background work back until released, and
 * WaitFor polls the counters until the worker's effect shows. That wait has to come before the
 * next frame is stepped, or the result may not be queued yet.
 */
#include "game/framework/save/SaveManager.h"
#include "game/framework/save/TaskController.h"
#include "tests/support/Recorder.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

namespace task_controller_test {

using EntitySaveSystem::Util::TaskController;

/// Waits (briefly, in real time) until the condition holds; false when it never did.
template <class F>
bool WaitFor(F condition)
{
    // Ten seconds is a ceiling for a failing run; a passing one returns soon after the condition
    // holds. The steady clock keeps the limit independent of changes to the system time.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > until) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

class TaskControllerTest : public eng::test::SceneFixture {
protected:
    // Must stay above `tasks`, whose initialiser adds the component to this object.
    eng::GameObject& owner = Create("SaveManager");
    TaskController& tasks = owner.AddComponent<TaskController>();
    eng::test::Recorder recorder;
};

TEST_F(TaskControllerTest, EntriesRunInOrderOnceTheirFrameSkipsHaveCountedDown)
{
    // A skip of n runs in frame n + 1: this one counts 2, 1, 0 and runs in the third frame,
    // although it was queued first. The -3 below behaves like 0 and keeps its place behind
    // "first".
    tasks.RunOnMainThread([this] { recorder.Add("skip 2"); }, 2);
    tasks.RunOnMainThread([this] { recorder.Add("first"); });
    tasks.RunOnMainThread([this] { recorder.Add("skip 1"); }, 1);
    tasks.RunOnMainThread([this] { recorder.Add("negative"); }, -3);
    EXPECT_TRUE(recorder.Events().empty()) << "nothing runs before a frame";
    RunFrames(1);
    EXPECT_EQ(recorder.Events(), (std::vector<std::string>{"first", "negative"}));
    RunFrames(1);
    EXPECT_EQ(recorder.Events(), (std::vector<std::string>{"first", "negative", "skip 1"}));
    RunFrames(1);
    EXPECT_EQ(recorder.Events(), (std::vector<std::string>{"first", "negative", "skip 1", "skip 2"}));
    EXPECT_EQ(tasks.PendingCount(), 0u);
}

TEST_F(TaskControllerTest, AnEntryQueuedByARunningEntryWaitsForTheNextFrame)
{
    tasks.RunOnMainThread([this] {
        recorder.Add("outer");
        // Even with no skip, "inner" misses the frame that queued it, so an entry that keeps
        // queueing itself cannot hold a frame forever.
        tasks.RunOnMainThread([this] { recorder.Add("inner"); });
    });
    RunFrames(1);
    EXPECT_EQ(recorder.Events(), (std::vector<std::string>{"outer"}));
    RunFrames(1);
    EXPECT_EQ(recorder.Events(), (std::vector<std::string>{"outer", "inner"}));
}

TEST_F(TaskControllerTest, BackgroundResultsReachTheMainThreadInTheOrderTheyArrive)
{
    const std::thread::id mainThread = std::this_thread::get_id();
    std::promise<void> releaseA;
    std::promise<void> releaseB;
    // A shared future can be copied into the work's closure; a plain std::future can only be
    // moved.
    std::shared_future<void> goA = releaseA.get_future().share();
    std::shared_future<void> goB = releaseB.get_future().share();
    std::vector<std::pair<std::string, bool>> results;  // result, and whether it came on the main thread
    auto deliver = [&](std::string result) { results.emplace_back(std::move(result), std::this_thread::get_id() == mainThread); };
    tasks.RunOnBackground<std::string>(
        [goA] {
            goA.wait();
            return std::string("A");
        },
        deliver);
    tasks.RunOnBackground<std::string>(
        [goB] {
            goB.wait();
            return std::string("B");
        },
        deliver);
    EXPECT_EQ(tasks.RunningCount(), 2);
    releaseB.set_value();
    // B's result must be in the queue before A is released; releasing both together would leave
    // their order to the thread scheduler.
    ASSERT_TRUE(WaitFor([&] { return tasks.PendingCount() == 1u; }));
    releaseA.set_value();
    ASSERT_TRUE(WaitFor([&] { return tasks.PendingCount() == 2u && tasks.RunningCount() == 0; }));
    EXPECT_TRUE(results.empty()) << "results wait for the main thread's frame";
    RunFrames(1);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0], (std::pair<std::string, bool>{"B", true}));
    EXPECT_EQ(results[1], (std::pair<std::string, bool>{"A", true}));
}

TEST_F(TaskControllerTest, AResultThatArrivesAfterItsOwnerIsGoneIsDropped)
{
    std::promise<void> release;
    std::shared_future<void> go = release.get_future().share();
    // The delivery callback takes over this token, so `watch` expires only once that callback has
    // been destroyed. That lets the test see the work being let go without any result arriving.
    auto token = std::make_shared<int>(0);
    std::weak_ptr<int> watch = token;
    bool delivered = false;
    tasks.RunOnBackground<int>(
        [go] {
            go.wait();
            return 7;
        },
        [token = std::move(token), &delivered](int) { delivered = true; });
    // With a skip of 3 this would be due in the fourth frame; one frame before the release and
    // five after it cover that.
    tasks.RunOnMainThread([&delivered] { delivered = true; }, 3);
    engine.Destroy(owner);
    RunFrames(1);  // the owner is gone
    release.set_value();
    ASSERT_TRUE(WaitFor([&] { return watch.expired(); })) << "the background thread finished and let go of its work";
    RunFrames(5);
    EXPECT_FALSE(delivered);
}

TEST_F(TaskControllerTest, FailuresAreReportedOnTheMainThreadAndTheRestStillRuns)
{
    ExpectErrors();
    tasks.RunOnBackground([] { throw std::runtime_error("disk unplugged"); });
    // The count has to drop to zero even though the work threw.
    ASSERT_TRUE(WaitFor([&] { return tasks.RunningCount() == 0; }));
    // Queued ahead of "after", so the queue must carry on past a throwing entry within the same
    // frame.
    tasks.RunOnMainThread([] { throw std::runtime_error("bad entry"); });
    tasks.RunOnMainThread([this] { recorder.Add("after"); });
    RunFrames(1);
    EXPECT_EQ(recorder.Events(), (std::vector<std::string>{"after"}));
    EXPECT_TRUE(logs->Contains("[TaskController] A background task failed: disk unplugged"));
    EXPECT_TRUE(logs->Contains("[TaskController] A queued task failed: bad entry"));
}

TEST_F(TaskControllerTest, TheSaveManagerKeepsTheQueueOnItsOwnObject)
{
    // `owner` already has a controller, so this second object shows that the manager adds its own
    // instead of borrowing that one.
    eng::GameObject& managerObject = Create("Saves");
    managerObject.AddComponent<EntitySaveSystem::SaveManager>();
    RunFrames(1);
    EXPECT_NE(managerObject.GetComponent<TaskController>(), nullptr);
    EXPECT_EQ(owner.GetComponent<EntitySaveSystem::SaveManager>(), nullptr);
}

}  // namespace task_controller_test
