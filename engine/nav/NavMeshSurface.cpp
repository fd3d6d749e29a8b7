/*
 * Hands building, updating and releasing to the engine's navigation world, passing itself as owner
 * so that disabling releases the mesh it built.
 */
#include "engine/nav/NavMeshSurface.h"

#include "engine/nav/NavWorld.h"

namespace eng::nav {

bool NavMeshSurface::BuildNavMesh()
{
    return NavOf(GetEngine()).Build(settings, this);
}

bool NavMeshSurface::UpdateNavMesh()
{
    NavWorld& world = NavOf(GetEngine());
    if (!world.HasMesh()) {
        return world.Build(settings, this);
    }
    return world.Update();
}

void NavMeshSurface::OnDisable()
{
    NavOf(GetEngine()).ReleaseMeshOf(*this);
}

}  // namespace eng::nav
