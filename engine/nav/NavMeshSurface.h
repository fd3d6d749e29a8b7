#pragma once

#include "engine/nav/NavBuildSettings.h"
#include "engine/scene/Component.h"

namespace eng::nav {

/// Builds the navigation mesh of its engine from every enabled NavMeshSource and NavMeshObstacle in the loaded
/// scenes, with its settings. Builds only when asked: whoever owns the stage decides when. The mesh it built goes
/// when it is disabled or destroyed (the stage is unloaded), so no agent walks a stage that is gone.
class NavMeshSurface final : public Component {
public:
    NavBuildSettings settings;

    template <class V>
    void Describe(V& v)
    {
        settings.Describe(v);
    }
    void Validate(data::ReadContext& context) { settings.Validate(context); }

    /// The whole mesh, at once. False (the previous mesh kept) when the settings are unusable or nothing is
    /// walkable.
    bool BuildNavMesh();
    /// Redoes only the tiles whose geometry changed since the last build (all of it when the walkable area grew
    /// past the mesh); builds at once when nothing was built yet. Runs at once, not in the background.
    bool UpdateNavMesh();

protected:
    void OnDisable() override;
};

}  // namespace eng::nav
