#include "game/framework/save/TaskController.h"

#include "engine/core/Log.h"

#include <exception>
#include <string>
#include <thread>

namespace EntitySaveSystem::Util {

TaskController::TaskController() : state_(std::make_shared<State>()) {}

TaskController::~TaskController()
{
    const std::lock_guard lock(state_->mutex);
    state_->closed = true;
    state_->queue.clear();
}

void TaskController::Post(State& state, std::function<void()> action, int framesSkip)
{
    const std::lock_guard lock(state.mutex);
    if (state.closed) {
        return;
    }
    state.queue.push_back(Entry{std::move(action), framesSkip});
}

void TaskController::RunOnMainThread(std::function<void()> action, int framesSkip)
{
    if (!action) {
        return;
    }
    Post(*state_, std::move(action), framesSkip);
}

void TaskController::RunOnBackground(std::function<void()> action)
{
    if (!action) {
        return;
    }
    {
        const std::lock_guard lock(state_->mutex);
        ++state_->running;
    }
    // Detached: the thread keeps the shared state alive, so it may outlive this component safely. A failure is
    // reported on the main thread, where the log lives.
    std::thread([state = state_, action = std::move(action)] {
        std::string failure;
        try {
            action();
        } catch (const std::exception& e) {
            failure = e.what();
        } catch (...) {
            failure = "unknown error";
        }
        if (!failure.empty()) {
            Post(*state, [failure] { eng::log::Error("[TaskController] A background task failed: {}", failure); }, 0);
        }
        const std::lock_guard lock(state->mutex);
        --state->running;
    }).detach();
}

std::size_t TaskController::PendingCount() const
{
    const std::lock_guard lock(state_->mutex);
    return state_->queue.size();
}

int TaskController::RunningCount() const
{
    const std::lock_guard lock(state_->mutex);
    return state_->running;
}

void TaskController::OnUpdate()
{
    // Walk the queue under the lock, taking out what is due and counting down the rest; run the due actions after
    // the lock is released, so that an action may queue more (for a later frame) without deadlocking.
    std::vector<std::function<void()>> due;
    {
        const std::lock_guard lock(state_->mutex);
        std::vector<Entry> waiting;
        for (Entry& entry : state_->queue) {
            if (entry.framesSkip <= 0) {
                due.push_back(std::move(entry.action));
            } else {
                --entry.framesSkip;
                waiting.push_back(std::move(entry));
            }
        }
        state_->queue = std::move(waiting);
    }
    eng::Ref<TaskController> self(this);
    for (std::function<void()>& action : due) {
        if (!self) {
            return;  // an action destroyed the controller: the rest of this frame's entries go with it
        }
        try {
            action();
        } catch (const std::exception& e) {
            eng::log::Error("[TaskController] A queued task failed: {}", e.what());
        }
    }
}

void TaskController::OnDestroy()
{
    const std::lock_guard lock(state_->mutex);
    state_->closed = true;
    state_->queue.clear();
}

}  // namespace EntitySaveSystem::Util
