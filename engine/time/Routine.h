#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace eng {

class RoutineRunner;

/// What a suspended routine waits for. Every wait names its clock.
struct RoutineWait {
    enum class Kind : std::uint8_t {
        None,             ///< resume at the next routine pass
        GameSeconds,      ///< game time (scaled; holds while the game is frozen)
        UnscaledSeconds,  ///< unscaled time (runs while the game is frozen)
        Frames,           ///< until the frame counter reaches `frame`
        EndOfFrame,       ///< after late update and drawing of this frame
        FixedStep,        ///< after the next fixed step's physics
        Condition,        ///< each frame until `condition` holds
        Child,            ///< until a nested routine finishes
    };
    Kind kind = Kind::None;
    double until = 0.0;
    std::uint64_t frame = 0;
    std::function<bool()> condition;
    std::coroutine_handle<> child;
};

/// A sequence owned by a component, written as a C++20 coroutine whose waits are its states:
///   eng::Routine Fade() { co_await eng::WaitSeconds(0.5f); ... }
/// Started with Component::StartRoutine, it runs at once up to its first wait.
class [[nodiscard]] Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::exception_ptr error;
        RoutineRunner* runner = nullptr;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept
    {
        if (this != &other) {
            Destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    Handle Release() { return std::exchange(handle_, {}); }
    bool Valid() const { return static_cast<bool>(handle_); }

    /// Awaiting a routine inside another runs it as a nested step; the outer one resumes when it ends.
    auto operator co_await() && noexcept
    {
        struct Awaiter {
            Handle child;
            bool await_ready() const noexcept { return !child; }
            void await_suspend(Handle parent) noexcept
            {
                parent.promise().wait = {};
                parent.promise().wait.kind = RoutineWait::Kind::Child;
                parent.promise().wait.child = child;
            }
            void await_resume() const noexcept {}
        };
        return Awaiter{Release()};
    }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    void Destroy()
    {
        if (handle_) {
            handle_.destroy();
            handle_ = {};
        }
    }
    Handle handle_;
};

/// Identifies a started routine, for StopRoutine.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

namespace detail {
/// Base of the wait awaiters: they fill the routine's wait and suspend.
struct RoutineAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) noexcept;
    void await_resume() const noexcept {}
};
}  // namespace detail

/// Waits game seconds (scaled by the time scale).
detail::RoutineAwaiter WaitSeconds(double seconds);
/// Waits seconds of unscaled time (runs on while the game is frozen).
detail::RoutineAwaiter WaitUnscaledSeconds(double seconds);
/// Waits the given number of frames; NextFrame() is WaitFrames(1).
detail::RoutineAwaiter WaitFrames(int frames);
detail::RoutineAwaiter NextFrame();
detail::RoutineAwaiter WaitEndOfFrame();
detail::RoutineAwaiter WaitFixedStep();
/// Checks the condition once per frame, in the routine pass, and resumes when it holds.
detail::RoutineAwaiter WaitUntil(std::function<bool()> condition);
detail::RoutineAwaiter WaitWhile(std::function<bool()> condition);

}  // namespace eng
