/*
 * Registers the vehicle component types with the registry, so a vehicle component added later
 * needs its own line here to be known to it.
 */
#include "game/park/vehicles/VehicleComponents.h"

#include "engine/data/ComponentRegistry.h"
#include "game/park/vehicles/VehicleCharacter.h"
#include "game/park/vehicles/VehicleEmbarkController.h"
#include "game/park/vehicles/VehicleManager.h"

void RegisterVehicleComponents(eng::data::ComponentRegistry& registry)
{
    registry.Register<VehicleCharacter>();
    registry.Register<VehicleEmbarkController>();
    registry.Register<VehicleManager>();
}
