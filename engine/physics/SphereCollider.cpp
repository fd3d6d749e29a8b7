/*
 * Builds a sphere's world shape from its transform and announces radius changes made through the
 * setter.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace eng {

void SphereCollider::SetRadius(float value)
{
    radius = value;
    ShapeChanged();
}

WorldShape SphereCollider::ComputeShape() const
{
    const Transform& t = GetTransform();
    const glm::vec3 scale = glm::abs(t.LossyScale());
    // Radius 0.5 under scale (1, -3, 2) gives 1.5.
    return WorldShape::Sphere(t.TransformPoint(center), radius * std::max({scale.x, scale.y, scale.z}));
}

}  // namespace eng
