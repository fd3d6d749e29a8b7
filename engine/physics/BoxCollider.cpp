/*
 * Turns a box collider into a world-space box with half extents from size and scale; SetSize
 * reports changes through ShapeChanged.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/scene/Transform.h"

namespace eng {

void BoxCollider::SetSize(const glm::vec3& value)
{
    size = value;
    ShapeChanged();
}

WorldShape BoxCollider::ComputeShape() const
{
    const Transform& t = GetTransform();
    return WorldShape::Box(t.TransformPoint(center), t.Rotation(), 0.5f * size * t.LossyScale());
}

}  // namespace eng
