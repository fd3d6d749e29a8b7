/*
 * Turns a capsule's radius, height and axis into a world-space segment with a radius; the setters
 * store a value and call ShapeChanged.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace eng {

void CapsuleCollider::SetRadius(float value)
{
    radius = value;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float value)
{
    height = value;
    ShapeChanged();
}

void CapsuleCollider::Validate(data::ReadContext& context)
{
    if (direction < 0 || direction > 2) {
        context.Error("direction", "must be 0 (X), 1 (Y) or 2 (Z); using 1");
        direction = 1;
    }
}

WorldShape CapsuleCollider::ComputeShape() const
{
    const Transform& t = GetTransform();
    const int axis = direction >= 0 && direction <= 2 ? direction : 1;  // an authored value out of range: upright
    const glm::vec3 scale = glm::abs(t.LossyScale());
    const float axial = scale[axis];
    // The cross-section stays round, so the larger cross scale wins: (1, 2, 3) along Y gives 3.
    const float radial = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    const float r = std::abs(radius) * radial;
    // Height includes the caps: height 2 and radius 0.5 leave a half segment of 0.5, while height
    // 0.8 leaves 0, a sphere.
    const float half = std::max(0.0f, 0.5f * std::abs(height) * axial - r);
    glm::vec3 localAxis(0.0f);
    localAxis[axis] = 1.0f;
    const glm::vec3 worldAxis = t.Rotation() * localAxis;
    const glm::vec3 c = t.TransformPoint(center);
    return WorldShape::Capsule(c - worldAxis * half, c + worldAxis * half, r);
}

}  // namespace eng
