#pragma once

#include "engine/core/Object.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/scene/Component.h"

/// Builds and refreshes the stage's navigation mesh through the surface on its object: built when the stage is
/// made, brought up to date at start, and updated (the tiles that changed only) when a ride opens or changes.
class NavMeshController final : public eng::Component {
public:
    bool buildOnWake = true;
    eng::Ref<eng::nav::NavMeshSurface> navMeshSurface;  ///< found on the same object when created

    template <class V>
    void Describe(V& v)
    {
        v("buildOnWake", buildOnWake);
    }

    /// The whole mesh anew, at once.
    void BuildNavMesh();
    /// Redoes the tiles whose geometry changed since the last build or update.
    void UpdateNavMesh();

protected:
    void OnCreate() override;
    void OnStart() override;
};
