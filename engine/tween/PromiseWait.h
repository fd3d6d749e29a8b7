#pragma once

#include "engine/time/Routine.h"
#include "engine/tween/Promise.h"

#include <utility>

namespace eng {

namespace detail {

/// Suspends a routine until the promise resolves, checked once per frame in the routine pass; a promise resolved
/// already does not suspend at all. Awaiting gives the value.
template <class T>
class PromiseAwaiter {
public:
    explicit PromiseAwaiter(Promise<T> promise)
        : promise_(std::move(promise)), wait_(WaitUntil([p = promise_] { return p.IsResolved(); }))
    {}

    bool await_ready() const noexcept { return promise_.IsResolved(); }
    void await_suspend(Routine::Handle handle) noexcept { wait_.await_suspend(handle); }
    auto await_resume() const
    {
        if constexpr (!std::is_void_v<T>) {
            return T(promise_.Value());
        }
    }

private:
    Promise<T> promise_;
    RoutineAwaiter wait_;
};

}  // namespace detail

/// Inside an eng::Routine: `co_await eng::WaitPromise(promise)`. A promise that never resolves keeps the routine
/// waiting until its component stops it.
template <class T>
detail::PromiseAwaiter<T> WaitPromise(Promise<T> promise)
{
    return detail::PromiseAwaiter<T>(std::move(promise));
}

}  // namespace eng
