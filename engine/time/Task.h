#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <vector>

namespace eng {

class TaskQueue;

/// A detached asynchronous sequence that is not owned by any component. It starts at once, waits real
/// milliseconds with `co_await eng::DelayRealMs(ms)`, and resumes on the main thread at the start of a frame.
/// Because nothing stops it with an object, it must check its `Ref`s after every wait.
class Task {
public:
    struct promise_type {
        Task get_return_object() noexcept { return {}; }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_never final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() { throw; }  // a programming error reaches the frame loop
    };
};

/// Resumes the task once `milliseconds` of real time have passed (zero or less: at the next frame).
struct DelayRealMs {
    explicit DelayRealMs(double ms) : milliseconds(ms) {}
    double milliseconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) const;
    void await_resume() const noexcept {}
};

/// The pending tasks of one engine, resumed in order of their due time (then of their wait).
class TaskQueue {
public:
    TaskQueue() = default;
    ~TaskQueue();
    TaskQueue(const TaskQueue&) = delete;
    TaskQueue& operator=(const TaskQueue&) = delete;

    void Add(std::coroutine_handle<> handle, double dueRealTime);
    /// Resumes every task due by `realTime`; tasks that wait again during this call wait for a later frame.
    void ResumeDue(double realTime);
    std::size_t PendingCount() const { return pending_.size(); }

private:
    struct Pending {
        std::coroutine_handle<> handle;
        double due = 0.0;
        std::uint64_t sequence = 0;
    };
    std::vector<Pending> pending_;
    std::uint64_t nextSequence_ = 0;
};

}  // namespace eng
