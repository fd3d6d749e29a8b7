#pragma once

// The state behind a Tween handle. Only the tween system, sequences and the handles touch it.

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Promise.h"
#include "engine/tween/TweenTypes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace eng::detail {

class TweenCore {
public:
    explicit TweenCore(double seconds) : duration(seconds > 0.0 ? seconds : 0.0) {}
    virtual ~TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // Settings, fixed once the tween has started.
    double duration = 0.0;  ///< seconds of one loop
    double delay = 0.0;     ///< seconds before the first loop
    Ease ease = kDefaultEase;
    int loops = 1;  ///< -1: without end
    LoopType loopType = LoopType::Restart;
    TimeBase timeBase = TimeBase::Game;
    bool relative = false;  ///< the end value is added to the start value
    std::shared_ptr<Life> link;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
    std::function<void()> onKill;

    // State.
    bool nested = false;  ///< played by a sequence, not by the tween system
    bool started = false;
    bool complete = false;
    bool killed = false;
    bool paused = false;
    double elapsed = 0.0;  ///< of a top-level tween: seconds since its first step, delay included

    bool IsActive() const { return !complete && !killed; }
    bool LinkGone() const { return link != nullptr && !link->alive; }
    bool Infinite() const { return loops < 0; }
    /// Seconds a sequence reserves for it: delay plus every loop.
    double Span() const { return delay + duration * (Infinite() ? 1 : loops); }

    /// A top-level step: `dt` seconds of its own clock.
    void Advance(double dt);
    /// Plays to `t` seconds after the delay: renders, then OnUpdate, then completes at the end of the last loop.
    void GoTo(double t);
    /// Plays a nested tween to `t` seconds after the sequence reached it (its delay included).
    void GoToNested(double t);
    /// Shows the pose at `t` seconds after the delay without completing (a sequence playing backward).
    void Scrub(double t);
    /// Forgets completion and loop progress but keeps the captured start values, for a sequence's next loop;
    /// `rewind` when that loop plays from the start again (not back, as a yo-yo does).
    virtual void ResetProgress(bool rewind);
    /// Ends it: with `complete`, first jumps to the end (OnUpdate, OnComplete, the promise); then OnKill.
    void Kill(bool completeFirst);
    /// After a natural completion: OnKill, and the same for the tweens it plays.
    void Retire();

    Promise<void> CompletionPromise();

protected:
    /// Captures start values: called once, when the tween first plays.
    virtual void Begin() {}
    /// Shows the eased progress of one loop; `loop` counts loops from 0.
    virtual void Render(float eased, std::int64_t loop) = 0;
    /// Kills (without completing) the tweens this one plays, firing their OnKill.
    virtual void KillChildren() {}

private:
    struct Frame {
        float eased = 0.0f;
        std::int64_t loop = 0;
        bool last = false;
    };
    Frame Locate(double t, bool toEnd) const;
    void Show(const Frame& frame);
    void MarkComplete();

    std::int64_t lastLoop_ = -1;
    bool killing_ = false;
    std::optional<Promise<void>> completion_;
};

/// A tween whose start capture and rendering are given as functions (value tweens, transform shortcuts).
class FunctionTweenCore final : public TweenCore {
public:
    FunctionTweenCore(double seconds, std::function<void(const TweenCore&)> begin, std::function<void(float)> render)
        : TweenCore(seconds), begin_(std::move(begin)), render_(std::move(render))
    {}

protected:
    void Begin() override
    {
        if (begin_) {
            begin_(*this);
        }
    }
    void Render(float eased, std::int64_t /*loop*/) override
    {
        if (render_) {
            render_(eased);
        }
    }

private:
    std::function<void(const TweenCore&)> begin_;
    std::function<void(float)> render_;
};

}  // namespace eng::detail
