/*
 * Registers the actor, the trigger and the controller classes with the component registry, one
 * call for each class; a derived controller is not covered by its base's entry and needs a line of
 * its own.
 */
#include "game/player/interaction/InteractionComponents.h"

#include "game/player/interaction/InteractionActor.h"
#include "game/player/interaction/InteractionController.h"
#include "game/player/interaction/InteractionTrigger.h"
#include "game/player/interaction/StepInteractionController.h"
#include "game/player/interaction/TimerInteractionController.h"

void RegisterInteractionComponents(eng::data::ComponentRegistry& registry)
{
    registry.Register<InteractionActor>();
    registry.Register<InteractionTrigger>();
    registry.Register<InteractionController>();
    registry.Register<StepInteractionController>();
    registry.Register<TimerInteractionController>();
}
