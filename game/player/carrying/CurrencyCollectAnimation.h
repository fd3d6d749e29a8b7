#pragma once

#include "engine/tween/Ease.h"
#include "game/player/carrying/GeneratorAnimation.h"

#include <glm/vec3.hpp>

/// An arc into the target stack, or to the currency counter on screen; the amount is credited on arrival.
class CurrencyCollectAnimation final : public GeneratorAnimation {
public:
    static constexpr const char* kType = "CurrencyCollectAnimation";

    template <class V>
    void Describe(V& v)
    {
        v("ease", ease);
        v("duration", duration);
        v("addToCurrency", addToCurrency);
        v("useRotation", useRotation);
        v("useOffset", useOffset);
    }

    eng::Promise<> Animate(ResourceGenerator& generator,
                           const std::shared_ptr<ResourceGeneratorAnimationData>& data) override;

    eng::Ease ease = eng::Ease::Linear;
    float duration = 0.3f;  ///< seconds of game time; of real time for an off-screen flight
    bool addToCurrency = true;
    bool useRotation = true;
    bool useOffset = true;
};
