#pragma once

#include "engine/render/SceneView.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <vector>

namespace eng {

/// A soft dark ellipse on the ground under a shape that stands there: what makes characters and objects seem to
/// stand on the ground rather than float over it.
struct GroundShadow {
    glm::vec3 centre{0.0f};  ///< on the ground, world units
    glm::vec2 radii{0.0f};   ///< along world x and z
    float strength = 0.0f;   ///< darkness at the centre, 0 to 1
};

/// The shadows of the opaque shapes of a view: one under every shape whose bottom is near the ground and that
/// rises above the floors and pads lying there (those, and anything high in the air, cast none). Each sits a
/// little toward where the light falls.
std::vector<GroundShadow> BuildGroundShadows(const SceneView& view);

}  // namespace eng
