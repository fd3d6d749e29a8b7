#pragma once

#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavWorld.h"
#include "tests/support/SceneFixture.h"

#include <glm/glm.hpp>

namespace eng::nav::test {

/// A 20 x 20 ground plane at y 0 centred on the origin, cut into 6.4-unit tiles, with a 4 x 2 x 4 box obstacle in
/// the middle. The mesh is not built until a test asks.
class NavFixture : public eng::test::SceneFixture {
protected:
    NavFixture()
    {
        GameObject& ground = Create("Ground");
        ground.AddComponent<NavMeshSource>().size = {20.0f, 0.0f, 20.0f};
        GameObject& rock = Create("Rock");
        rock.GetTransform().SetPosition({0.0f, 1.0f, 0.0f});
        rock.AddComponent<NavMeshObstacle>().size = {4.0f, 2.0f, 4.0f};
        obstacle = &rock;
        GameObject& surfaceObject = Create("NavMesh");
        surface = &surfaceObject.AddComponent<NavMeshSurface>();
        surface->settings.tileSize = 32;
    }

    NavWorld& World() { return NavOf(engine); }

    NavMeshAgent& MakeAgent(const glm::vec3& position)
    {
        GameObject& object = Create("Agent");
        object.GetTransform().SetPosition(position);
        return object.AddComponent<NavMeshAgent>();
    }

    /// Inside the obstacle's footprint widened by most of the agent radius (the mesh keeps 0.5 away).
    static bool InsideRock(const glm::vec3& p) { return std::abs(p.x) < 2.4f && std::abs(p.z) < 2.4f; }

    GameObject* obstacle = nullptr;
    NavMeshSurface* surface = nullptr;
};

}  // namespace eng::nav::test
