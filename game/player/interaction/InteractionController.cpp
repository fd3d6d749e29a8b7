/*
 * Runs the state machine of an interaction area and finds or makes the controller that serves a
 * given actor. A trigger calls GetInstance(actor), which yields the area itself or, with
 * `allowMultiple`, a component tracked in `instances`, and then sets Begin. OnUpdate runs one
 * handler per frame, and the base handlers write the state that the next frame acts on. The base
 * OnInteraction never advances the state, so an interaction lasts until a trigger, an override or
 * EndInteraction moves it on.
 */
#include "game/player/interaction/InteractionController.h"

#include "engine/core/Expects.h"
#include "engine/scene/Engine.h"
#include "game/player/characters/AICharacterController.h"
#include "game/player/interaction/InteractionActor.h"
#include "game/player/interaction/InteractionTrigger.h"

#include <fmt/format.h>

#include <algorithm>
#include <typeinfo>

void InteractionController::SetCurrentTrigger(InteractionTrigger* trigger)
{
    currentTrigger = trigger;
}

void InteractionController::SetCurrentActor(InteractionActor* actor)
{
    currentActor = actor;
}

InteractionController& InteractionController::GetInstance(InteractionActor& actor)
{
    if (!allowMultiple) {
        currentActor = &actor;
        return *this;
    }
    // An instance destroyed from outside leaves its entry behind; it no longer serves anyone.
    std::erase_if(instances, [](const auto& entry) { return entry.second.Get() == nullptr; });
    InteractionController* instance = FindInstance(actor);
    if (instance == nullptr) {
        instance = &GetInstance();
        instances.emplace_back(&actor, instance);
    }
    instance->currentActor = &actor;
    return *instance;
}

InteractionController* InteractionController::FindInstance(const InteractionActor& actor) const
{
    if (!allowMultiple) {
        // The const_cast lets a lookup that changes nothing still hand callers a controller whose
        // state they can set, as DisableInteraction does.
        return currentActor.Get() == &actor ? const_cast<InteractionController*>(this) : nullptr;
    }
    for (const auto& [served, instance] : instances) {
        if (served.Get() == &actor) {
            return instance.Get();
        }
    }
    return nullptr;
}

InteractionController& InteractionController::GetInstance()
{
    InteractionController& made = NewInstance();
    // Compares dynamic types: a derived area that inherits NewInstance() unchanged would get a
    // plain InteractionController without its behaviour.
    if (typeid(made) != typeid(*this)) {
        // Copied before Destroy, so the message does not read from the destroyed component.
        const std::string madeName(made.TypeName());
        GetEngine().Destroy(made);
        eng::Expects(false, fmt::format("{} makes per-actor instances of {}: it must override NewInstance()",
                                        TypeName(), madeName));
    }
    // OnInteractionEnd tells an instance from the area by this reference.
    made.main = this;
    return made;
}

InteractionController& InteractionController::NewInstance()
{
    return AddInstance<InteractionController>();
}

bool InteractionController::CanInteractWith(InteractionActor& /*actor*/)
{
    // A single-actor area stays closed until its current actor is cleared, even when its state is
    // already None.
    return IsInteractable() && (allowMultiple || currentActor.Get() == nullptr);
}

bool InteractionController::IsInteractingWith(const InteractionActor& actor) const
{
    return FindInstance(actor) != nullptr;
}

void InteractionController::Interact()
{
    if (interactionState != InteractionState::None) {
        return;
    }
    if (IsInteractable()) {
        interactionState = InteractionState::Begin;
    } else {
        OnInteractionFailed();
    }
}

void InteractionController::EndInteraction()
{
    if (interactionState != InteractionState::None) {
        interactionState = InteractionState::End;
    }
}

void InteractionController::OnInteractionBegin()
{
    interactionState = InteractionState::TransitionIn;
    // Clears the latch of the previous interaction, as the area itself is reused.
    hasStopped = false;
}

void InteractionController::OnInteractionTransitionIn()
{
    interactionState = InteractionState::Interacting;
}

void InteractionController::OnInteraction()
{
    RunStopLatch();
}

void InteractionController::OnInteractionTransitionOut()
{
    interactionState = InteractionState::End;
}

void InteractionController::OnInteractionEnd()
{
    interactionState = InteractionState::None;
    if (InteractionController* area = main.Get()) {
        // Drops the entry first, so FindInstance no longer returns an instance that is about to be
        // destroyed.
        std::erase_if(area->instances, [this](const auto& entry) { return entry.second.Get() == this; });
        GetEngine().Destroy(*this);
        return;
    }
    if (main.IsStale()) {  // an instance whose area is gone
        GetEngine().Destroy(*this);
        return;
    }
    // Only the area itself gets here; clearing the actor lets CanInteractWith admit the next one.
    currentTrigger.Reset();
    currentActor.Reset();
}

void InteractionController::RunStopLatch()
{
    if (hasStopped) {
        return;
    }
    InteractionActor* actor = currentActor.Get();
    if (actor == nullptr) {
        return;
    }
    // A character without a controller never counts as standing still.
    auto* character = actor->GetGameObject().GetComponent<AICharacterController>();
    // Latches for good: moving again later in the same interaction does not reset it.
    if (character != nullptr && !character->IsMoving()) {
        hasStopped = true;
    }
}

void InteractionController::OnUpdate()
{
    if (interactionState != InteractionState::None) {
        InteractionTrigger* trigger = currentTrigger.Get();
        // An actor destroyed while served has left for good: its interaction ends as if its trigger had gone.
        if (trigger != nullptr && trigger->IsActiveAndEnabled() && !currentActor.IsStale()) {
            RunStateHandler();
        } else {
            interactionState = InteractionState::End;
            // Called directly, without waiting a frame; overrides still see the state End.
            OnInteractionEnd();
        }
    } else if (currentActor.Get() != nullptr || currentActor.IsStale()) {
        InteractionTrigger* trigger = currentTrigger.Get();
        if (trigger == nullptr || !trigger->IsActiveAndEnabled() || currentActor.IsStale()) {
            // Frees an idle area whose actor was set but never began, or has been destroyed.
            currentActor.Reset();
        }
    }
    // The end handler may just have destroyed this instance, whose area work must then be skipped.
    if (!IsDestroyed()) {
        OnAreaUpdate();
    }
}

void InteractionController::RunStateHandler()
{
    switch (interactionState) {
        case InteractionState::None:
            return;
        case InteractionState::Begin:
            OnInteractionBegin();
            return;
        case InteractionState::TransitionIn:
            OnInteractionTransitionIn();
            return;
        case InteractionState::Interacting:
            OnInteraction();
            return;
        case InteractionState::TransitionOut:
            OnInteractionTransitionOut();
            return;
        case InteractionState::End:
            OnInteractionEnd();
            return;
    }
}
