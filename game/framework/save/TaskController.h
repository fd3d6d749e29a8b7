#pragma once

#include "engine/scene/Component.h"

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace EntitySaveSystem::Util {

/// A queue of actions for the main thread, each with a count of frames to skip, and a way to run work on a thread
/// of its own. Other threads may queue at any time; the queue is walked once per frame on the main thread.
///
/// The queue outlives the component in a shared state, so a background thread that finishes after its owner is
/// gone posts into a closed queue: its result is dropped, never run against a destroyed object.
class TaskController final : public eng::Component {
public:
    TaskController();
    ~TaskController() override;

    /// Queues the action for the main thread; it runs in the first frame in which its skip count has dropped to
    /// zero (0 or less: the next frame), after the actions queued before it that are due in that frame. Safe
    /// from any thread. Dropped when the controller is gone.
    void RunOnMainThread(std::function<void()> action, int framesSkip = 0);
    /// Runs the action on a new thread. It must not touch scene objects; it may queue work for the main thread.
    void RunOnBackground(std::function<void()> action);
    /// Runs `work` on a new thread and hands its result to `then` on the main thread, in the order in which the
    /// results arrive; nothing is called when the controller is gone by then.
    template <class R>
    void RunOnBackground(std::function<R()> work, std::function<void(R)> then)
    {
        RunOnBackground([state = state_, work = std::move(work), then = std::move(then)]() mutable {
            auto result = std::make_shared<R>(work());
            Post(*state, [then = std::move(then), result] { then(std::move(*result)); }, 0);
        });
    }

    /// Entries waiting in the queue.
    std::size_t PendingCount() const;
    /// Background threads started and not yet finished.
    int RunningCount() const;

protected:
    void OnUpdate() override;
    void OnDestroy() override;

private:
    struct Entry {
        std::function<void()> action;
        int framesSkip = 0;
    };
    struct State {
        mutable std::mutex mutex;
        std::vector<Entry> queue;
        bool closed = false;
        int running = 0;
    };

    static void Post(State& state, std::function<void()> action, int framesSkip);

    std::shared_ptr<State> state_;
};

}  // namespace EntitySaveSystem::Util
