#pragma once

#include "engine/scene/Component.h"
#include "game/player/interaction/InteractionActorType.h"

class InteractionController;
class InteractionTrigger;

/// Marks a character as one that takes part in interaction areas. The three checks are the hooks by which a kind of
/// character can refuse areas; here every area is welcome.
class InteractionActor : public eng::Component {
public:
    InteractionActorType actorType = InteractionActorType::None;  ///< one flag

    template <class V>
    void Describe(V& v)
    {
        v("actorType", actorType);
    }

    InteractionActorType ActorType() const { return actorType; }
    void SetActorType(InteractionActorType type) { actorType = type; }

    virtual bool CanInteract() { return true; }
    virtual bool CanInteractWith(InteractionTrigger& /*trigger*/) { return true; }
    virtual bool CanInteractWith(InteractionController& /*controller*/) { return true; }
};
