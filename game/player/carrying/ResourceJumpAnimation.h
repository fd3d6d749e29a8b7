#pragma once

#include "engine/tween/Ease.h"
#include "game/player/carrying/GeneratorAnimation.h"

#include <glm/vec3.hpp>

/// The block is pushed onto the target stack (when it fits) and its model jumps into its slot.
class ResourceJumpAnimation final : public GeneratorAnimation {
public:
    static constexpr const char* kType = "ResourceJumpAnimation";

    template <class V>
    void Describe(V& v)
    {
        v("ease", ease);
        v("duration", duration);
        v("jumpPower", jumpPower);
    }

    eng::Promise<> Animate(ResourceGenerator& generator,
                           const std::shared_ptr<ResourceGeneratorAnimationData>& data) override;

    eng::Ease ease = eng::Ease::Linear;
    float duration = 0.3f;
    float jumpPower = 1.0f;  ///< metres above the straight line
};
