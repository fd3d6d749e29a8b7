#pragma once

#include "engine/core/Object.h"
#include "engine/data/ObjectReference.h"
#include "game/framework/ui/ProgressBar.h"
#include "game/player/interaction/InteractionController.h"

/// An area that acts once its actor has stood still for `timeout` seconds of game time: every `timeout` while the
/// actor stays when it `repeats`, else once, ending the interaction (the actor leaves and comes back to go again).
/// An optional progress bar shows the timer while an interaction runs.
class TimerInteractionController : public InteractionController {
public:
    bool repeats = true;
    bool keepProgress = false;  ///< keep a partial timer when the actor leaves before the time-out
    float timeout = 1.0f;       ///< seconds of game time
    eng::Ref<ProgressBar> progress;

    template <class V>
    void Describe(V& v)
    {
        DescribeTimer(v);
    }

    virtual bool Repeats() const { return repeats; }
    virtual float Timeout() const { return timeout; }
    /// The timer over the time-out, at most 1; a time-out of 0 or less counts as complete.
    virtual float Progress() const;
    /// Whether the clock runs; areas may pause it.
    virtual bool TimerEnabled() const { return true; }
    virtual bool ActivateProgressBar() const { return interactionState != InteractionState::None && TimerEnabled(); }
    /// The area's action; nothing here.
    virtual void OnTimeout() {}
    /// Shows or hides the bar by ActivateProgressBar() and moves it to Progress(), at once when `instant`.
    virtual void UpdateProgress(bool instant);
    /// Whether the clock may run now: the stop latch here; areas add their own conditions.
    virtual bool CanTimeInteract() { return hasStopped; }

    /// The timer back to 0 and the bar redrawn at once.
    void ResetTimer();
    float Timer() const { return timer; }

    /// The base instance, with this area's `repeats`, `timeout` and bar; an instance never keeps progress.
    InteractionController& GetInstance() override;
    using InteractionController::GetInstance;
    void OnInteractionBegin() override;
    void OnInteraction() override;
    void OnInteractionEnd() override;

protected:
    template <class V>
    void DescribeTimer(V& v)
    {
        DescribeInteraction(v);
        v("repeats", repeats);
        v("keepProgress", keepProgress);
        v("timeout", timeout);
        v("progress", progress);
    }

    InteractionController& NewInstance() override { return AddInstance<TimerInteractionController>(); }
    /// Start work of an area built on this one, after the bar was hidden.
    virtual void OnAreaStart() {}

    void OnStart() final;

    float timer = 0.0f;  ///< seconds of standing still counted so far

private:
    /// The reset of begin and end: the timer starts over unless a partial one is kept.
    void ResetUnlessKept();
};
