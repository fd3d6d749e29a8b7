#pragma once

#include "engine/tween/Ease.h"
#include "game/player/carrying/GeneratorAnimation.h"

#include <glm/vec3.hpp>

/// An arc from the spender to the target stack, shrinking; the block is destroyed on arrival and nothing is credited.
class SpendGeneratorAnimation final : public GeneratorAnimation {
public:
    static constexpr const char* kType = "SpendGeneratorAnimation";

    template <class V>
    void Describe(V& v)
    {
        v("ease", ease);
        v("duration", duration);
    }

    eng::Promise<> Animate(ResourceGenerator& generator,
                           const std::shared_ptr<ResourceGeneratorAnimationData>& data) override;

    eng::Ease ease = eng::Ease::Linear;
    float duration = 0.3f;
};
