/*
 * Gives a line's points in world space, in their stored order: a plain copy, or each point passed
 * through the object's transform.
 */
#include "engine/render/LineRenderer.h"

#include "engine/scene/Transform.h"

namespace eng {

std::vector<glm::vec3> LineRenderer::WorldPositions() const
{
    if (useWorldSpace) {
        return positions;
    }
    std::vector<glm::vec3> world;
    world.reserve(positions.size());
    const Transform& transform = GetTransform();
    for (const glm::vec3& p : positions) {
        world.push_back(transform.TransformPoint(p));
    }
    return world;
}

}  // namespace eng
