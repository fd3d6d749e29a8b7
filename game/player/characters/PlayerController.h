#pragma once

#include "engine/core/Object.h"
#include "engine/data/ObjectReference.h"
#include "game/player/carrying/CollectibleTriggerController.h"
#include "game/player/carrying/ResourceGenerator.h"
#include "game/player/carrying/ResourceSpendGenerator.h"
#include "game/player/carrying/ResourceStackController.h"
#include "game/player/characters/AICharacterController.h"

#include <vector>

struct ResourceType;

/// The player's character: what the carrying game adds to a character. The stack on its back, the stack that
/// receives collected money, the pick-up sensor, the generators that fly spent resources out of it, and its
/// strength for gathering.
class PlayerController : public AICharacterController {
public:
    static constexpr const char* kCarryingParameter = "Carrying";
    static constexpr float kStrongPower = 6.0f;

    eng::Ref<ResourceGenerator> spendGenerator;                     ///< for kinds without a generator of their own
    std::vector<eng::Ref<ResourceSpendGenerator>> spendGenerators;  ///< one per resource kind
    eng::Ref<ResourceStackController> carryStack;
    eng::Ref<ResourceStackController> collectStack;
    eng::Ref<CollectibleTriggerController> collectibleTrigger;
    float playerPower = 1.0f;  ///< multiplies the damage of each gathering hit

    template <class V>
    void Describe(V& v)
    {
        DescribePlayer(v);
    }

    ResourceStackController* CarryStack() const { return carryStack.Get(); }
    ResourceStackController* CollectStack() const { return collectStack.Get(); }
    CollectibleTriggerController* CollectibleTrigger() const { return collectibleTrigger.Get(); }
    float PlayerPower() const { return playerPower; }

    /// The generator of the kind with the same id as `resourceType`, else the default one (null when neither is set).
    ResourceGenerator* GetSpendGenerator(const ResourceType* resourceType) const;
    /// Developer option: much stronger gathering.
    void GetStrong() { playerPower = kStrongPower; }

protected:
    template <class V>
    void DescribePlayer(V& v)
    {
        AICharacterController::Describe(v);
        v("spendGenerator", spendGenerator);
        v("spendGenerators", spendGenerators);
        v("carryStack", carryStack);
        v("collectStack", collectStack);
        v("collectibleTrigger", collectibleTrigger);
        v("playerPower", playerPower);
    }

    /// The animator's "Carrying" follows whether anything is on the player's back.
    void CharacterUpdated() override;
};
