/*
 * Declares the settings of the flight to the experience counter and exposes them by name through
 * Describe; Animate reads them when a flight starts.
 */
#pragma once

#include "engine/tween/Ease.h"
#include "game/player/carrying/GeneratorAnimation.h"

#include <glm/vec3.hpp>

/// A burst, then a straight flight to the experience counter; credited on arrival.
class UIEXPAnimation final : public GeneratorAnimation {
public:
    static constexpr const char* kType = "UIEXPAnimation";

    template <class V>
    void Describe(V& v)
    {
        v("ease", ease);
        v("duration", duration);
        v("addToCurrency", addToCurrency);
        v("offsetMultiplier", offsetMultiplier);
    }

    eng::Promise<> Animate(ResourceGenerator& generator,
                           const std::shared_ptr<ResourceGeneratorAnimationData>& data) override;

    eng::Ease ease = eng::Ease::Linear;
    float duration = 0.3f;
    // When false the flight still plays, but its landing is made with Credit::None.
    bool addToCurrency = true;
    // Handed to the flight together with the duration; it does not change what is credited.
    float offsetMultiplier = 50.0f;
};
