#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace eng::ui {

/// What a world-space canvas needs from a camera to be hit by touches. The camera component implements it; a
/// world-space canvas without one is drawn but never hit.
class EventCamera {
public:
    virtual ~EventCamera() = default;
    /// The world-space ray through a screen point (pixels, origin bottom left); false when there is none.
    virtual bool ScreenPointToRay(glm::vec2 screenPoint, glm::vec3& origin, glm::vec3& direction) const = 0;
};

}  // namespace eng::ui
