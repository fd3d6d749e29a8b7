#pragma once

#include "engine/core/Random.h"
#include "engine/tween/Ease.h"
#include "game/player/carrying/GeneratorAnimation.h"

#include <glm/vec3.hpp>

/// Like the jump, from a start jittered by up to 0.2 in x and z, shrinking to nothing over its second half.
class ResourceSpendAnimation final : public GeneratorAnimation {
public:
    static constexpr const char* kType = "ResourceSpendAnimation";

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
    float jumpPower = 1.0f;

private:
    eng::Random random_;  ///< the start jitter's own generator
};
