/*
 * Counts game time while an interaction runs and calls OnTimeout once the count reaches Timeout().
 * Begin and end both go through ResetUnlessKept, OnInteraction advances the timer in between, and
 * the optional bar is redrawn from Progress() on the way.
 */
#include "game/player/interaction/TimerInteractionController.h"

#include "engine/scene/Engine.h"

#include <algorithm>

float TimerInteractionController::Progress() const
{
    const float length = Timeout();
    // The negated test sends a NaN length here too, and zero never reaches the division.
    if (!(length > 0.0f)) {
        return 1.0f;
    }
    return std::min(timer / length, 1.0f);
}

void TimerInteractionController::UpdateProgress(bool instant)
{
    ProgressBar* bar = progress.Get();
    if (bar == nullptr) {
        return;
    }
    bar->SetActive(ActivateProgressBar(), false);
    bar->SetValue(Progress(), instant);
}

void TimerInteractionController::ResetTimer()
{
    timer = 0.0f;
    UpdateProgress(true);
}

InteractionController& TimerInteractionController::GetInstance()
{
    // The cast relies on NewInstance() adding this type. The settings are copied on every call, so
    // later changes to the area reach the instance returned.
    auto& instance = static_cast<TimerInteractionController&>(InteractionController::GetInstance());
    instance.repeats = repeats;
    instance.timeout = timeout;
    instance.progress = progress;
    return instance;
}

void TimerInteractionController::OnStart()
{
    UpdateProgress(false);  // hidden while idle
    OnAreaStart();
}

void TimerInteractionController::OnInteractionBegin()
{
    interactionState = InteractionState::TransitionIn;
    hasStopped = false;
    ResetUnlessKept();
}

void TimerInteractionController::OnInteraction()
{
    InteractionController::OnInteraction();
    UpdateProgress(false);  // the value reached in the previous frame
    if (!CanTimeInteract()) {
        return;
    }
    if (TimerEnabled()) {
        timer += GetEngine().GetTime().DeltaTime();
    }
    if (timer < Timeout()) {
        return;
    }
    OnTimeout();
    if (Repeats()) {
        // The excess is dropped, not carried over: with a time-out of 1, a frame that takes the
        // timer from 0.98 to 1.03 fires once and the next wait starts from 0.
        ResetTimer();
    } else {
        interactionState = InteractionState::End;
    }
}

void TimerInteractionController::OnInteractionEnd()
{
    InteractionController::OnInteractionEnd();
    ResetUnlessKept();  // hides the bar: the state is None by now
}

void TimerInteractionController::ResetUnlessKept()
{
    // With progress kept, a timer at 0.6 of 1 survives, but a full one starts over, or the next
    // interaction would fire at once.
    if (keepProgress && Progress() < 1.0f) {
        return;
    }
    ResetTimer();
}
