/*
 * Hands the component types for carrying, generating, collecting and gathering to the registry it
 * is given, one Register call per type. The types are passed as template arguments, and their
 * headers are included above for that purpose. No state is kept here; the registry holds the
 * outcome.
 */
#include "game/player/carrying/CarryingComponents.h"

#include "engine/data/ComponentRegistry.h"
#include "game/player/carrying/CollectibleAutoCollectController.h"
#include "game/player/carrying/CollectibleCollectController.h"
#include "game/player/carrying/CollectibleController.h"
#include "game/player/carrying/CollectibleTriggerController.h"
#include "game/player/carrying/PlacedPickupController.h"
#include "game/player/carrying/GatherableBaseController.h"
#include "game/player/carrying/GatherableGatherController.h"
#include "game/player/carrying/GatherableInStatesController.h"
#include "game/player/carrying/GathererController.h"
#include "game/player/carrying/ResourceAntennaStackController.h"
#include "game/player/carrying/ResourceController.h"
#include "game/player/carrying/ResourceGenerator.h"
#include "game/player/carrying/ResourceGeneratorManager.h"
#include "game/player/carrying/ResourceHiddenStackController.h"
#include "game/player/carrying/ResourceLayeredStackController.h"
#include "game/player/carrying/ResourceNullStackController.h"
#include "game/player/carrying/ResourceSpendGenerator.h"
#include "game/player/carrying/ResourceStackController.h"
#include "game/player/carrying/ResourceStackMaxIndicatorController.h"
#include "game/player/carrying/UIResourceGenerator.h"

// A new component of this group needs both its include and its own Register call here, because
// nothing in this function discovers types by itself. The list names concrete classes: a template
// base such as CollectController, with its pure virtual CanCollect and TryCollect, cannot be
// created and so has no entry. No call uses the result of another.
void RegisterCarryingComponents(eng::data::ComponentRegistry& registry)
{
    registry.Register<ResourceStackController>();
    registry.Register<ResourceAntennaStackController>();
    registry.Register<ResourceLayeredStackController>();
    registry.Register<ResourceHiddenStackController>();
    registry.Register<ResourceNullStackController>();
    registry.Register<ResourceStackMaxIndicatorController>();
    registry.Register<ResourceController>();
    registry.Register<ResourceGenerator>();
    registry.Register<ResourceSpendGenerator>();
    registry.Register<UIResourceGenerator>();
    registry.Register<ResourceGeneratorManager>();
    registry.Register<CollectibleController>();
    registry.Register<CollectibleTriggerController>();
    registry.Register<CollectibleCollectController>();
    registry.Register<CollectibleAutoCollectController>();
    registry.Register<PlacedPickupController>();
    registry.Register<GatherableBaseController>();
    registry.Register<GatherableInStatesController>();
    registry.Register<GatherableGatherController>();
    registry.Register<GathererController>();
}
