#pragma once

#include "engine/data/ReadContext.h"
#include "engine/physics/Collider.h"

namespace eng {

class CapsuleCollider final : public Collider {
public:
    float radius = 0.5f;  ///< metres before scale
    float height = 2.0f;  ///< end to end, caps included, before scale
    int direction = 1;    ///< local axis of the capsule: 0 X, 1 Y, 2 Z

    template <class V>
    void Describe(V& v)
    {
        DescribeCollider(v);
        v("radius", radius);
        v("height", height);
        v("direction", direction);
    }
    void Validate(data::ReadContext& context);

    float Radius() const { return radius; }
    void SetRadius(float value);
    void SetHeight(float value);
    WorldShape ComputeShape() const override;
    ShapeInputs Inputs() const override
    {
        return {.center = center, .radius = radius, .height = height, .direction = direction};
    }
};

}  // namespace eng
