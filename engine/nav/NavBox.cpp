/*
 * Turns a transformed local box into world-space corners and axes, and finds the axis-aligned
 * bounds of those corners.
 */
#include "engine/nav/NavBox.h"

#include "engine/scene/Transform.h"

#include <glm/glm.hpp>

namespace eng::nav {

NavBox NavBox::FromTransform(const Transform& transform, const glm::vec3& center, const glm::vec3& size, NavArea area)
{
    NavBox box;
    box.area = area;
    const glm::mat4 toWorld = transform.LocalToWorldMatrix();
    const glm::vec3 half = size * 0.5f;
    for (int i = 0; i < 8; ++i) {
        // The bits of i pick the signs: i = 5 is binary 101, giving +x, -y, +z.
        const glm::vec3 local = center + glm::vec3((i & 1) != 0 ? half.x : -half.x, (i & 2) != 0 ? half.y : -half.y,
                                                   (i & 4) != 0 ? half.z : -half.z);
        box.corners[i] = glm::vec3(toWorld * glm::vec4(local, 1.0f));
    }
    const glm::quat rotation = transform.Rotation();
    // Taken from the rotation alone, so scale does not change their unit length.
    box.axes = {rotation * glm::vec3(1, 0, 0), rotation * glm::vec3(0, 1, 0), rotation * glm::vec3(0, 0, 1)};
    return box;
}

glm::vec3 NavBox::Min() const
{
    // Starting from a real corner avoids a false bound at the origin.
    glm::vec3 result = corners[0];
    for (const glm::vec3& c : corners) {
        result = glm::min(result, c);
    }
    return result;
}

glm::vec3 NavBox::Max() const
{
    glm::vec3 result = corners[0];
    for (const glm::vec3& c : corners) {
        result = glm::max(result, c);
    }
    return result;
}

}  // namespace eng::nav
