/*
 * Parks suspended coroutines until a point in real time. DelayRealMs hands its handle to the
 * current engine's queue, and ResumeDue() takes out those that are due and continues them.
 */
#include "engine/time/Task.h"

#include "engine/core/Expects.h"
#include "engine/scene/Engine.h"

#include <algorithm>

namespace eng {

void DelayRealMs::await_suspend(std::coroutine_handle<> handle) const
{
    Engine* engine = Engine::Current();
    Expects(engine != nullptr, "DelayRealMs: no engine is running");
    // At real time 3.0, a delay of 250 ms is due at 3.25.
    engine->Tasks().Add(handle, engine->GetTime().RealTime() + std::max(milliseconds, 0.0) / 1000.0);
}

TaskQueue::~TaskQueue()
{
    // Task keeps no handle, so the queue has to destroy the frames still waiting.
    for (Pending& p : pending_) {
        p.handle.destroy();
    }
}

void TaskQueue::Add(std::coroutine_handle<> handle, double dueRealTime)
{
    pending_.push_back({handle, dueRealTime, nextSequence_++});
}

void TaskQueue::ResumeDue(double realTime)
{
    // Due tasks leave pending_ before any is resumed, because a resumed task may add itself again.
    std::vector<Pending> due;
    std::erase_if(pending_, [&](const Pending& p) {
        if (p.due <= realTime + 1e-9) {
            due.push_back(p);
            return true;
        }
        return false;
    });
    std::sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
        return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
    });
    for (std::size_t i = 0; i < due.size(); ++i) {
        try {
            due[i].handle.resume();
        } catch (...) {
            // Keep the tasks not yet resumed; the error goes on to the frame loop.
            pending_.insert(pending_.end(), due.begin() + static_cast<std::ptrdiff_t>(i) + 1, due.end());
            throw;
        }
    }
}

}  // namespace eng
