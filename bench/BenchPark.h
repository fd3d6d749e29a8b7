#pragma once

#include "engine/core/Random.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavWorld.h"
#include "engine/scene/Engine.h"

#include <glm/vec3.hpp>

#include <optional>

namespace bench {

/// A park-sized navigation scene for the benchmarks: open ground of 120 x 120 units centred on the origin with a
/// 6 x 6 grid of 8 x 8 ride blocks and walkways between them, and its mesh built.
class BenchPark {
public:
    static constexpr float kSide = 120.0f;  // units

    BenchPark()
    {
        eng::GameObject& ground = engine.CreateGameObject("Ground");
        ground.AddComponent<eng::nav::NavMeshSource>().size = {kSide, 0.0f, kSide};
        for (int x = 0; x < 6; ++x) {
            for (int z = 0; z < 6; ++z) {
                eng::GameObject& ride = engine.CreateGameObject("Ride");
                ride.GetTransform().SetPosition({-50.0f + 20.0f * x, 1.5f, -50.0f + 20.0f * z});
                ride.AddComponent<eng::nav::NavMeshObstacle>().size = {8.0f, 3.0f, 8.0f};
            }
        }
        eng::GameObject& mesh = engine.CreateGameObject("NavMesh");
        built = mesh.AddComponent<eng::nav::NavMeshSurface>().BuildNavMesh();
    }

    /// A point on the walkways, drawn from the park's own generator.
    glm::vec3 RandomPoint()
    {
        while (true) {
            const glm::vec3 p(random.Range(-55.0f, 55.0f), 0.0f, random.Range(-55.0f, 55.0f));
            if (std::optional<glm::vec3> hit = eng::nav::NavOf(engine).SamplePosition(p, 0.5f)) {
                return *hit;
            }
        }
    }

    eng::Engine engine;
    eng::Random random{12345};
    bool built = false;
};

}  // namespace bench
