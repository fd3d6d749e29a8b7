#pragma once

#include "engine/tween/Ease.h"
#include "game/player/carrying/GeneratorAnimation.h"

#include <glm/vec3.hpp>

/// An arc from a pick-up to the currency counter; credited through the block (its callback included).
class CollectibleCollectToCurrencyAnimation final : public GeneratorAnimation {
public:
    static constexpr const char* kType = "CollectibleCollectToCurrencyAnimation";

    template <class V>
    void Describe(V& v)
    {
        v("ease", ease);
        v("duration", duration);
        v("addToCurrency", addToCurrency);
        v("startScale", startScale);
        v("endScale", endScale);
        v("useRotation", useRotation);
    }

    eng::Promise<> Animate(ResourceGenerator& generator,
                           const std::shared_ptr<ResourceGeneratorAnimationData>& data) override;

    eng::Ease ease = eng::Ease::Linear;
    float duration = 0.3f;  ///< seconds of game time; of real time for an off-screen flight
    bool addToCurrency = true;
    float startScale = 1.0f;
    float endScale = 1.0f;
    bool useRotation = true;
};
