#pragma once

#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/data/ObjectReference.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/scene/Component.h"
#include "game/player/interaction/InteractionActorType.h"
#include "game/player/interaction/InteractionController.h"
#include "game/player/interaction/InteractionType.h"

#include <vector>

class InteractionActor;

/// The volume of an interaction area: it notices actors through the trigger collider on its object and admits them
/// to its `controller`, or queues them while the controller is busy. Queued actors are served last in, first out, at
/// most one per frame.
///
/// `actors` lists the actors inside, once per collider that entered. Actors destroyed inside are dropped at the next
/// frame (their exit cannot name them any more), and an actor destroyed while served has its interaction ended by
/// the controller.
class InteractionTrigger : public eng::Component {
public:
    InteractionType interactionType = InteractionType::Default;     ///< a label
    InteractionActorType actorType = InteractionActorType::Player;  ///< the mask; -1 admits every actor
    eng::Ref<InteractionController> controller;                     ///< without one, every contact is ignored

    template <class V>
    void Describe(V& v)
    {
        v("interactionType", interactionType);
        v("actorType", actorType);
        v("controller", controller);
    }

    InteractionActorType ActorType() const { return actorType; }
    InteractionController* Controller() const { return controller.Get(); }
    eng::nav::NavMeshObstacle* NavMeshObstacle() const { return navMeshObstacle_.Get(); }
    const std::vector<eng::Ref<InteractionActor>>& Queue() const { return queue_; }
    const std::vector<eng::Ref<InteractionActor>>& Actors() const { return actors_; }

    /// Raised when the first actor enters the empty volume, and when the last one leaves.
    eng::Sink<void(InteractionTrigger&)> OnEnter() { return onEnter_; }
    eng::Sink<void(InteractionTrigger&)> OnExit() { return onExit_; }

    /// Starts `actor` on the controller's instance for it: Begin when interactable, else its OnInteractionFailed().
    virtual void EnableInteraction(InteractionActor& actor);
    /// Ends the interaction that serves `actor`, if there is one.
    virtual void DisableInteraction(InteractionActor& actor);
    /// The actor's own checks, then the controller's.
    bool CanInteractWith(InteractionActor& actor);
    /// The mask test alone.
    bool AcceptActor(const InteractionActor& actor) const;

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;
    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;

private:
    /// Whether the controller's interaction with `actor` is over but its end handler has not run yet.
    bool IsEnding(const InteractionActor& actor) const;
    void ServeQueue();
    void DropDestroyedActors();
    /// Takes one entry of the actor out of `actors`; OnExit when that empties the volume.
    void RemoveActor(const InteractionActor* actor);
    void SetObstacleEnabled(bool enabled);

    eng::Ref<eng::nav::NavMeshObstacle> navMeshObstacle_;
    std::vector<eng::Ref<InteractionActor>> queue_;
    std::vector<eng::Ref<InteractionActor>> actors_;
    eng::Signal<void(InteractionTrigger&)> onEnter_;
    eng::Signal<void(InteractionTrigger&)> onExit_;
};
