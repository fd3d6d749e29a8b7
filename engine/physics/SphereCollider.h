#pragma once

#include "engine/physics/Collider.h"

namespace eng {

class SphereCollider final : public Collider {
public:
    float radius = 0.5f;  ///< metres before scale; the largest axis of the lossy scale applies

    template <class V>
    void Describe(V& v)
    {
        DescribeCollider(v);
        v("radius", radius);
    }

    float Radius() const { return radius; }
    void SetRadius(float value);
    WorldShape ComputeShape() const override;
    ShapeInputs Inputs() const override { return {.center = center, .radius = radius}; }
};

}  // namespace eng
