/*
 * Switching an obstacle either way only marks the world's geometry changed, for later recutting.
 */
#include "engine/nav/NavMeshObstacle.h"

#include "engine/nav/NavWorld.h"

namespace eng::nav {

void NavMeshObstacle::OnEnable()
{
    NavOf(GetEngine()).MarkGeometryChanged();
}

void NavMeshObstacle::OnDisable()
{
    NavOf(GetEngine()).MarkGeometryChanged();
}

}  // namespace eng::nav
