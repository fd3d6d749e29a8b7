#include "engine/render/GroundShadows.h"

#include "engine/render/MeshData.h"

#include <glm/common.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace eng {

namespace {

// A shape casts when its bottom is at most this high (standing on the ground, a floor or a pad) ...
constexpr float kStandingBottom = 0.6f;
// ... and its top is above this (floors, pads, paths and coins lying flat cast none).
constexpr float kFlatTop = 0.15f;
// Shadows lie just above the highest floor a shape can stand on, so that no floor hides them.
constexpr float kGroundLift = 0.015f;
constexpr float kHighestFloor = 0.12f;
constexpr float kFootprintScale = 1.3f;  // a soft edge reaches a little beyond the shape
constexpr float kStrength = 0.6f;

struct Bounds {
    glm::vec3 min{std::numeric_limits<float>::max()};
    glm::vec3 max{std::numeric_limits<float>::lowest()};
};

const Bounds& LocalBounds(PrimitiveMesh kind)
{
    static const std::array<Bounds, kPrimitiveMeshCount> bounds = [] {
        std::array<Bounds, kPrimitiveMeshCount> all{};
        for (int i = 0; i < kPrimitiveMeshCount; ++i) {
            for (const MeshData::Vertex& vertex : MeshData::Build(static_cast<PrimitiveMesh>(i)).vertices) {
                all[static_cast<std::size_t>(i)].min = glm::min(all[static_cast<std::size_t>(i)].min, vertex.position);
                all[static_cast<std::size_t>(i)].max = glm::max(all[static_cast<std::size_t>(i)].max, vertex.position);
            }
        }
        return all;
    }();
    return bounds[static_cast<std::size_t>(kind)];
}

Bounds WorldBounds(const MeshDraw& draw)
{
    const Bounds& local = LocalBounds(draw.mesh);
    Bounds world;
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 p{(corner & 1) != 0 ? local.max.x : local.min.x, (corner & 2) != 0 ? local.max.y : local.min.y,
                          (corner & 4) != 0 ? local.max.z : local.min.z};
        const glm::vec3 w = glm::vec3(draw.model * glm::vec4(p, 1.0f));
        world.min = glm::min(world.min, w);
        world.max = glm::max(world.max, w);
    }
    return world;
}

}  // namespace

std::vector<GroundShadow> BuildGroundShadows(const SceneView& view)
{
    std::vector<GroundShadow> shadows;
    // Where the light falls, along the ground: a shadow leans a little that way, more for a taller shape.
    glm::vec2 lean{view.lightDirection.x, view.lightDirection.z};
    const float leanLength = std::sqrt(lean.x * lean.x + lean.y * lean.y);
    lean = leanLength > 1e-4f ? lean / leanLength : glm::vec2(0.0f);
    for (const MeshDraw& draw : view.opaque) {
        const Bounds bounds = WorldBounds(draw);
        if (!std::isfinite(bounds.min.y) || !std::isfinite(bounds.max.y)) {
            continue;
        }
        if (bounds.min.y > kStandingBottom || bounds.max.y <= kFlatTop) {
            continue;
        }
        const glm::vec2 radii =
            glm::vec2(bounds.max.x - bounds.min.x, bounds.max.z - bounds.min.z) * 0.5f * kFootprintScale;
        if (radii.x <= 0.0f || radii.y <= 0.0f) {
            continue;
        }
        const float height = std::min(bounds.max.y - std::max(bounds.min.y, 0.0f), 3.0f);
        const glm::vec2 centre =
            glm::vec2(bounds.min.x + bounds.max.x, bounds.min.z + bounds.max.z) * 0.5f + lean * height * 0.12f;
        const float ground = std::clamp(bounds.min.y, 0.0f, kHighestFloor) + kGroundLift;
        shadows.push_back({glm::vec3(centre.x, ground, centre.y), radii, kStrength * draw.color.a});
    }
    return shadows;
}

}  // namespace eng
