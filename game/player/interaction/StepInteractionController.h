#pragma once

#include "game/player/interaction/InteractionController.h"

/// An area that acts in steps once its actor stands still. The wait between steps, `maxTimeout` - `timeout`,
/// shrinks smoothly from almost `maxTimeout` to nothing as `timeout` speeds up toward `maxTimeout`; once it is within
/// 0.01 s a step fires every frame. Every end of an interaction starts the next speed-up again from `minTimeout`.
class StepInteractionController : public InteractionController {
public:
    float maxTimeout = 1.0f;        ///< seconds of game time
    float minTimeout = 0.1f;        ///< seconds of game time
    float timeoutSmoothing = 0.8f;  ///< seconds: the smoothing time of the speed-up

    template <class V>
    void Describe(V& v)
    {
        DescribeStep(v);
    }

    /// How far the speed-up has gone: 0 at its start, 1 at full speed (slightly below 0 in the first interaction of
    /// a new area, whose `timeout` starts at 0). 1 when `maxTimeout` does not exceed `minTimeout`.
    float CurrentStepPercent() const;
    float Timeout() const { return timeout; }
    float Timer() const { return timer; }
    void ResetTimeout() { timeout = minTimeout; }

    /// Whether the area may step now: the stop latch here; areas add their own conditions.
    virtual bool CanStepInteraction() { return hasStopped; }
    /// One step; nothing here.
    virtual void OnStepInteraction() {}

    void OnInteractionBegin() override;
    void OnInteraction() override;
    void OnInteractionEnd() override;

protected:
    template <class V>
    void DescribeStep(V& v)
    {
        DescribeInteraction(v);
        v("maxTimeout", maxTimeout);
        v("minTimeout", minTimeout);
        v("timeoutSmoothing", timeoutSmoothing);
    }

    InteractionController& NewInstance() override { return AddInstance<StepInteractionController>(); }

    float timeout = 0.0f;          ///< the speed-up value, seconds
    float timer = 0.0f;            ///< seconds of game time since the last step
    float timeoutVelocity = 0.0f;  ///< the speed-up's rate of change, carried across frames and interactions

private:
    /// One frame of the critically damped move of `timeout` toward `maxTimeout`.
    void SpeedUp(float deltaTime);
};
