/*
 * Makes the zone component types known to the component registry, in one call for the whole group.
 */
#include "game/park/zones/ZoneComponents.h"

#include "engine/data/ComponentRegistry.h"
#include "game/park/zones/ZoneAnimatorController.h"
#include "game/park/zones/ZoneController.h"
#include "game/park/zones/ZoneGatherableAssistController.h"
#include "game/park/zones/ZoneManager.h"
#include "game/park/zones/ZoneResourcesController.h"
#include "game/park/zones/ZoneStatesController.h"

// The list is kept by hand: a new zone component takes a line here and its include above.
void RegisterZoneComponents(eng::data::ComponentRegistry& registry)
{
    registry.Register<ZoneManager>();
    registry.Register<ZoneController>();
    registry.Register<ZoneResourcesController>();
    registry.Register<ZoneAnimatorController>();
    registry.Register<ZoneStatesController>();
    registry.Register<ZoneGatherableAssistController>();
}
