#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "game/player/interaction/InteractionState.h"
#include "game/player/interaction/InteractionType.h"

#include <utility>
#include <vector>

class InteractionActor;
class InteractionTrigger;

/// The base of every interaction area: a state machine per served actor that its triggers drive. Once admitted, an
/// interaction runs OnInteractionBegin in its first frame, OnInteractionTransitionIn in its second and OnInteraction
/// from the third on, until something moves it to End; the end handler runs in the frame after that, or at once when
/// the admitting trigger goes away.
///
/// Without `allowMultiple` the area serves one actor at a time. With it, every admitted actor gets its own instance:
/// a further component of the area's own class on the area's object, made by NewInstance(), that refers back through
/// `main` and destroys itself when its interaction ends.
///
/// The state handlers are the points where areas add behaviour; an override calls the base handler where the area
/// keeps the base behaviour (the state step, the stop latch, the end bookkeeping).
class InteractionController : public eng::Component {
public:
    InteractionType interactionType = InteractionType::Default;  ///< a label
    bool interactable = true;
    bool allowMultiple = false;

    template <class V>
    void Describe(V& v)
    {
        DescribeInteraction(v);
    }

    InteractionType GetInteractionType() const { return interactionType; }
    virtual bool IsInteractable() const { return interactable; }
    bool IsInteracting() const { return interactionState != InteractionState::None; }
    InteractionState State() const { return interactionState; }
    /// The stop latch: the actor has stood still at least once since this interaction began.
    bool HasStopped() const { return hasStopped; }

    InteractionTrigger* CurrentTrigger() const { return currentTrigger.Get(); }
    void SetCurrentTrigger(InteractionTrigger* trigger);
    InteractionActor* CurrentActor() const { return currentActor.Get(); }
    void SetCurrentActor(InteractionActor* actor);
    /// On a per-actor instance, the area that made it; null on the area itself.
    InteractionController* Main() const { return main.Get(); }
    /// The per-actor instances that are serving now (with `allowMultiple`), by actor.
    const std::vector<std::pair<eng::Ref<InteractionActor>, eng::Ref<InteractionController>>>& Instances() const
    {
        return instances;
    }

    /// The controller that serves `actor`: this area, or with `allowMultiple` its instance for the actor (made when
    /// missing). Either way that controller's current actor becomes `actor`.
    InteractionController& GetInstance(InteractionActor& actor);
    /// The controller that serves `actor` now, or null; unlike GetInstance it makes and changes nothing.
    InteractionController* FindInstance(const InteractionActor& actor) const;
    /// A fresh per-actor instance of this area's class with `main` set. Areas with settings of their own copy them
    /// into it.
    virtual InteractionController& GetInstance();
    virtual bool CanInteractWith(InteractionActor& actor);
    virtual bool IsInteractingWith(const InteractionActor& actor) const;

    /// Starts the area from code: Begin when interactable, else OnInteractionFailed(). Only while idle.
    void Interact();
    /// Ends the running interaction in the next frame.
    void EndInteraction();
    /// Moves to a state; the handler of the new state runs in the next frame.
    void SetState(InteractionState state) { interactionState = state; }

    virtual void OnInteractionFailed() {}
    virtual void OnInteractionBegin();
    virtual void OnInteractionTransitionIn();
    virtual void OnInteraction();
    virtual void OnInteractionTransitionOut();
    virtual void OnInteractionEnd();

protected:
    template <class V>
    void DescribeInteraction(V& v)
    {
        v("interactionType", interactionType);
        v("interactable", interactable);
        v("allowMultiple", allowMultiple);
    }

    /// Adds a component of the area's own class, with that class's defaults, to the area's object. Every area class
    /// overrides it with AddInstance<ItsClass>(); GetInstance() checks that the class matches.
    virtual InteractionController& NewInstance();
    template <class T>
    T& AddInstance()
    {
        return GetGameObject().AddComponent<T>();
    }

    /// The base behaviour of the interacting state: latches once the actor's character stands still.
    void RunStopLatch();
    /// Per-frame work of an area, after the state handler of the frame.
    virtual void OnAreaUpdate() {}

    void OnUpdate() final;

    bool hasStopped = false;
    InteractionState interactionState = InteractionState::None;
    eng::Ref<InteractionTrigger> currentTrigger;
    eng::Ref<InteractionActor> currentActor;
    std::vector<std::pair<eng::Ref<InteractionActor>, eng::Ref<InteractionController>>> instances;
    eng::Ref<InteractionController> main;

private:
    void RunStateHandler();
};
