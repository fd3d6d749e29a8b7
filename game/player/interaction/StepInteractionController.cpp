#include "game/player/interaction/StepInteractionController.h"

#include "engine/scene/Engine.h"

#include <algorithm>

float StepInteractionController::CurrentStepPercent() const
{
    const float range = maxTimeout - minTimeout;
    if (!(range > 0.0f)) {  // no speed-up to make: always at full speed (and no division by zero)
        return 1.0f;
    }
    return (timeout - minTimeout) / range;
}

void StepInteractionController::OnInteractionBegin()
{
    hasStopped = false;
    interactionState = InteractionState::TransitionIn;
    timer = 0.0f;  // the speed-up goes on from where the last end left it
}

void StepInteractionController::OnInteraction()
{
    InteractionController::OnInteraction();
    if (!CanStepInteraction()) {
        return;  // neither the timer nor the speed-up runs
    }
    const float deltaTime = GetEngine().GetTime().DeltaTime();
    if (maxTimeout - timeout > 0.01f) {
        SpeedUp(deltaTime);
    } else {
        timeout = maxTimeout;
    }
    if (timer >= maxTimeout - timeout) {
        timer = 0.0f;
        OnStepInteraction();
    } else {
        timer += deltaTime;
    }
}

void StepInteractionController::OnInteractionEnd()
{
    InteractionController::OnInteractionEnd();
    timeout = minTimeout;
}

void StepInteractionController::SpeedUp(float deltaTime)
{
    // The usual critically damped spring with no speed limit, as game engines' smooth-damp computes it.
    const float smoothing = std::max(0.0001f, timeoutSmoothing);
    const float omega = 2.0f / smoothing;
    const float x = omega * deltaTime;
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = timeout - maxTimeout;
    const float temp = (timeoutVelocity + omega * change) * deltaTime;
    timeoutVelocity = (timeoutVelocity - omega * temp) * e;
    float result = maxTimeout + (change + temp) * e;
    if (result > maxTimeout) {  // never past the target
        result = maxTimeout;
        timeoutVelocity = 0.0f;
    }
    timeout = result;
}
