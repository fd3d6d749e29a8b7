/*
 * Makes the navigation components known to the registry by type. A new one needs its own line here
 * before scenes can name it.
 */
#include "engine/nav/NavComponents.h"

#include "engine/data/ComponentRegistry.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavMeshSurface.h"

namespace eng::nav {

void RegisterNavComponents(data::ComponentRegistry& registry)
{
    registry.Register<NavMeshSurface>();
    registry.Register<NavMeshSource>();
    registry.Register<NavMeshObstacle>();
    registry.Register<NavMeshAgent>();
}

}  // namespace eng::nav
