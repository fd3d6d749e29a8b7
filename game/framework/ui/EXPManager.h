#pragma once

#include "engine/core/Object.h"
#include "game/framework/ui/EXPResourceGenerator.h"
#include "game/framework/util/SceneSingleton.h"
#include "game/player/carrying/ResourceType.h"

#include <memory>

namespace eng {
class Transform;
}

/// Grants experience the way the player sees it arrive: a star flies on the interface's effects layer, and its
/// points reach the player's level when its particles stop.
class EXPManager final : public SceneSingleton<EXPManager> {
public:
    /// Points a test action grants.
    static constexpr float kTestAmount = 5.0f;

    /// Authored with the manager; its own operations do not use them.
    eng::Ref<EXPResourceGenerator> resourceGenerator;
    std::shared_ptr<ResourceType> expResourceType;

    template <class V>
    void Describe(V& v)
    {
        v("resourceGenerator", resourceGenerator);
        v("expResourceType", expResourceType);
    }

    /// Makes a star under the effects area of the interface carrying `amount` points. `from`, the rewarding
    /// object, is not used.
    void EarnExp(float amount, eng::Transform* from);
    void TestUIResource() { EarnExp(kTestAmount, nullptr); }
};
