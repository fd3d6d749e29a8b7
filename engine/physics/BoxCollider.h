#pragma once

#include "engine/physics/Collider.h"

namespace eng {

class BoxCollider final : public Collider {
public:
    glm::vec3 size{1.0f};  ///< metres in the object's local space, before scale

    template <class V>
    void Describe(V& v)
    {
        DescribeCollider(v);
        v("size", size);
    }

    const glm::vec3& GetSize() const { return size; }
    void SetSize(const glm::vec3& value);
    WorldShape ComputeShape() const override;
    ShapeInputs Inputs() const override { return {.center = center, .size = size}; }
};

}  // namespace eng
