/*
 * Registers the waypoint, the waypoint manager and the navigation-mesh controller, in that order,
 * with the component registry the caller hands in.
 */
#include "game/player/navigation/NavigationComponents.h"

#include "engine/data/ComponentRegistry.h"
#include "game/player/navigation/NavMeshController.h"
#include "game/player/navigation/PathManager.h"
#include "game/player/navigation/PathWayPointController.h"

void RegisterNavigationComponents(eng::data::ComponentRegistry& registry)
{
    registry.Register<PathWayPointController>();
    registry.Register<PathManager>();
    registry.Register<NavMeshController>();
}
