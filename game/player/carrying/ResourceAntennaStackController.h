#pragma once

#include "game/player/carrying/ResourceStackController.h"

#include <glm/vec3.hpp>

/// Blocks rise in a column that bends toward the pole's end (an ease-in curve from the container's origin to the
/// pole end's offset). The pole end is placed at the column's height along its parent's local z.
class ResourceAntennaStackController final : public ResourceStackController {
public:
    template <class V>
    void Describe(V& v)
    {
        DescribeStack(v);
        v("poleEnd", poleEnd);
        v("positionMultiplier", positionMultiplier);
    }

    eng::Transform& GetNextPositionTransform() override;

    eng::Ref<eng::GameObject> poleEnd;
    glm::vec3 positionMultiplier{1.0f};

protected:
    void UpdateStack() override;
};
