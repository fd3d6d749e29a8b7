#pragma once

#include "engine/tween/Ease.h"
#include "engine/tween/Promise.h"
#include "engine/tween/TweenTypes.h"

#include <functional>
#include <memory>

namespace eng {

class Object;
class Transform;

namespace detail {
class TweenCore;
}

/// A handle to a tween made by eng::Tweens. Copies refer to the same tween; an empty handle (default-constructed)
/// is inactive and refuses settings. Settings apply until the tween first plays (its first step); the setters
/// return the handle so they chain: `tweens.To(...).SetEase(Ease::Linear).OnComplete(...)`.
///
/// A tween plays from its first step after it was made, on its own clock (TimeBase), and is gone from the system
/// once it has completed or been killed.
class Tween {
public:
    Tween() = default;

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    /// `loops` -1 plays without end (and so never completes by itself); 0 counts as 1.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetTimeBase(TimeBase timeBase);
    /// The end value is an offset from the start value (taken when the tween starts).
    Tween& SetRelative(bool relative = true);
    /// Binds the tween to an object or component: once that is destroyed, the tween is killed without completing
    /// before its next step. A tween whose callbacks reach into a component should be bound to it.
    Tween& SetLink(const Object& target);
    Tween& SetLink(const Transform& target);

    /// After every step that changed the value (also the last).
    Tween& OnUpdate(std::function<void()> call);
    /// Once, when the last loop ends (or when killed with complete). Replaces an earlier one.
    Tween& OnComplete(std::function<void()> call);
    /// Once, when the tween leaves the system: after completing, or when killed.
    Tween& OnKill(std::function<void()> call);

    /// Ends the tween. With `complete` it first jumps to its end value and completes (OnComplete, the promise);
    /// without, it stops where it is and its promise never resolves. Harmless on an inactive tween.
    void Kill(bool complete = false);
    void Pause();
    void Play();

    /// Neither completed nor killed.
    bool IsActive() const;
    /// Active and not paused (also while waiting out its delay).
    bool IsPlaying() const;
    bool IsComplete() const;
    /// Seconds of one loop.
    float Duration() const;

    /// Resolves when the tween completes; a tween killed without completing never resolves it.
    Promise<void> AsPromise() const;

    explicit operator bool() const { return core_ != nullptr; }
    friend bool operator==(const Tween& a, const Tween& b) { return a.core_ == b.core_; }

protected:
    friend class Tweens;
    friend class Sequence;
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}
    detail::TweenCore& Core() const;

    std::shared_ptr<detail::TweenCore> core_;
};

}  // namespace eng
