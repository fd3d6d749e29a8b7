#pragma once

#include "engine/tween/Ease.h"
#include "game/player/carrying/GeneratorAnimation.h"

#include <glm/vec3.hpp>

/// A new pick-up thrown out by a physics force. Its flight counts as over at once, so throws follow the generator's
/// interval whatever they hit.
class CollectibleLaunchAnimation final : public GeneratorAnimation {
public:
    static constexpr const char* kType = "CollectibleLaunchAnimation";

    template <class V>
    void Describe(V& v)
    {
        v("force", force);
        v("randomizeForce", randomizeForce);
    }

    eng::Promise<> Animate(ResourceGenerator& generator,
                           const std::shared_ptr<ResourceGeneratorAnimationData>& data) override;

    glm::vec3 force{50.0f, 100.0f, 50.0f};  ///< newtons over one physics step, in the generator's space
    glm::vec3 randomizeForce{100.0f, 50.0f, 100.0f};
};
