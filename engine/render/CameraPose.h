#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace eng {

/// Where a camera is and how it looks: what virtual cameras hand to the brain and blends mix.
struct CameraPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float fieldOfView = 60.0f;  ///< vertical, degrees
};

/// From `a` to `b` by t in [0, 1]: positions and angles straight, the rotation along the shorter arc.
CameraPose Mix(const CameraPose& a, const CameraPose& b, float t);

}  // namespace eng
