/*
 * Finds the navigation surface on its own object, then builds and updates the mesh through it.
 * Creation must come first, since it fills the handle the other methods test; a failed build or
 * update is only logged.
 */
#include "game/player/navigation/NavMeshController.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

void NavMeshController::OnCreate()
{
    navMeshSurface = GetGameObject().GetComponent<eng::nav::NavMeshSurface>();
    if (navMeshSurface.Get() == nullptr) {
        eng::log::Warn("[NavMeshController] {}: no navigation surface on the object; nothing will be built",
                       GetGameObject().Name());
        // The handle stays null, which turns later builds and updates into silent no-ops.
        return;
    }
    if (buildOnWake) {
        BuildNavMesh();
    }
}

void NavMeshController::OnStart()
{
    // Runs even when buildOnWake is off.
    UpdateNavMesh();
}

void NavMeshController::BuildNavMesh()
{
    if (eng::nav::NavMeshSurface* surface = navMeshSurface.Get()) {
        if (!surface->BuildNavMesh()) {
            eng::log::Warn("[NavMeshController] {}: the navigation mesh could not be built", GetGameObject().Name());
        }
    }
}

void NavMeshController::UpdateNavMesh()
{
    if (eng::nav::NavMeshSurface* surface = navMeshSurface.Get()) {
        if (!surface->UpdateNavMesh()) {
            eng::log::Warn("[NavMeshController] {}: the navigation mesh could not be updated", GetGameObject().Name());
        }
    }
}
