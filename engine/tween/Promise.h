#pragma once

#include "engine/core/Expects.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace eng {

template <class T = void>
class Promise;

namespace detail {

template <class T>
struct IsPromise : std::false_type {};
template <class T>
struct IsPromise<Promise<T>> : std::true_type {};

/// The state every copy of one promise shares. Main thread only.
template <class Continuation>
struct PromiseCore {
    bool resolved = false;
    bool draining = false;  ///< continuations are being run; ones added now queue behind them
    std::vector<Continuation> continuations;

    /// Runs the queued continuations in the order they were added, including any added while they run.
    template <class Call>
    void Drain(Call&& call)
    {
        if (draining) {
            return;
        }
        draining = true;
        struct Guard {
            PromiseCore* core;
            ~Guard()
            {
                core->draining = false;
                core->continuations.clear();
            }
        } guard{this};
        for (std::size_t i = 0; i < continuations.size(); ++i) {
            Continuation next = std::move(continuations[i]);  // the vector may grow while it runs
            call(next);
        }
    }
};

/// Calls a continuation with the value when it takes one, else without.
template <class F, class T>
decltype(auto) InvokeWith(F& f, const T& value)
{
    if constexpr (std::is_invocable_v<F&, const T&>) {
        return f(value);
    } else {
        return f();
    }
}

template <class F, class T>
struct ThenResult {
    using type = typename std::conditional_t<std::is_invocable_v<F&, const T&>, std::invoke_result<F&, const T&>,
                                             std::invoke_result<F&>>::type;
};

/// The promise type a Then gives back: a continuation returning Promise<U> (or a plain U) gives Promise<U>.
template <class R>
struct Chained {
    using type = Promise<R>;
};
template <class U>
struct Chained<Promise<U>> {
    using type = Promise<U>;
};

}  // namespace detail

/// A value that arrives later, once. Copies share one state. Resolving runs the continuations synchronously, in the
/// order they were attached; one attached to a resolved promise runs at once. Later resolves are ignored. A promise
/// that is never resolved never runs its continuations (a tween killed without completing leaves its promise so).
template <class T>
class Promise {
public:
    Promise() : core_(std::make_shared<Core>()) {}

    static Promise Resolved(T value)
    {
        Promise promise;
        promise.Resolve(std::move(value));
        return promise;
    }

    /// False (and nothing happens) when it was resolved before.
    bool Resolve(T value) const
    {
        if (core_->resolved) {
            return false;
        }
        core_->value = std::move(value);
        core_->resolved = true;
        core_->Drain([this](auto& continuation) { continuation(*core_->value); });
        return true;
    }

    bool IsResolved() const { return core_->resolved; }
    bool IsPending() const { return !core_->resolved; }
    const T& Value() const
    {
        Expects(core_->resolved, "Promise::Value: the promise is still pending");
        return *core_->value;
    }

    /// `f` takes the value (or nothing). The returned promise resolves with what `f` returns; when `f` returns a
    /// promise, with that promise's value once it resolves.
    template <class F>
    auto Then(F f) const
    {
        using R = typename detail::ThenResult<F, T>::type;
        using Next = typename detail::Chained<R>::type;
        Next next;
        Attach([f = std::move(f), next](const T& value) mutable { Forward(next, f, value); });
        return next;
    }

    /// Copies refer to the same promise.
    friend bool operator==(const Promise& a, const Promise& b) { return a.core_ == b.core_; }

private:
    template <class>
    friend class Promise;

    struct Core : detail::PromiseCore<std::function<void(const T&)>> {
        std::optional<T> value;
    };

    void Attach(std::function<void(const T&)> continuation) const
    {
        if (core_->resolved && !core_->draining) {
            continuation(*core_->value);
            return;
        }
        core_->continuations.push_back(std::move(continuation));
    }

    template <class Next, class F, class V>
    static void Forward(Next& next, F& f, const V& value)
    {
        using R = std::remove_cvref_t<decltype(detail::InvokeWith(f, value))>;
        if constexpr (std::is_void_v<R>) {
            detail::InvokeWith(f, value);
            next.Resolve();
        } else if constexpr (detail::IsPromise<R>::value) {
            R inner = detail::InvokeWith(f, value);
            inner.Then([next](const auto&... v) { next.Resolve(v...); });
        } else {
            next.Resolve(detail::InvokeWith(f, value));
        }
    }

    std::shared_ptr<Core> core_;
};

/// A promise without a value: it only says that something has finished.
template <>
class Promise<void> {
public:
    Promise() : core_(std::make_shared<Core>()) {}

    static Promise Resolved()
    {
        Promise promise;
        promise.Resolve();
        return promise;
    }

    /// False (and nothing happens) when it was resolved before.
    bool Resolve() const
    {
        if (core_->resolved) {
            return false;
        }
        core_->resolved = true;
        core_->Drain([](auto& continuation) { continuation(); });
        return true;
    }

    bool IsResolved() const { return core_->resolved; }
    bool IsPending() const { return !core_->resolved; }

    /// `f` takes nothing. The returned promise resolves with what `f` returns; when `f` returns a promise, once that
    /// promise resolves.
    template <class F>
    auto Then(F f) const
    {
        using R = std::invoke_result_t<F&>;
        using Next = typename detail::Chained<R>::type;
        Next next;
        Attach([f = std::move(f), next]() mutable {
            if constexpr (std::is_void_v<R>) {
                f();
                next.Resolve();
            } else if constexpr (detail::IsPromise<R>::value) {
                R inner = f();
                inner.Then([next](const auto&... v) { next.Resolve(v...); });
            } else {
                next.Resolve(f());
            }
        });
        return next;
    }

    friend bool operator==(const Promise& a, const Promise& b) { return a.core_ == b.core_; }

private:
    template <class>
    friend class Promise;

    using Core = detail::PromiseCore<std::function<void()>>;

    void Attach(std::function<void()> continuation) const
    {
        if (core_->resolved && !core_->draining) {
            continuation();
            return;
        }
        core_->continuations.push_back(std::move(continuation));
    }

    std::shared_ptr<Core> core_;
};

}  // namespace eng
