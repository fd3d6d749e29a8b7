#pragma once

#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/data/ObjectReference.h"
#include "engine/scene/Component.h"
#include "game/player/carrying/CollectBehaviourType.h"
#include "game/player/carrying/CollectEventArgs.h"
#include "game/player/carrying/ResourceType.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class CollectibleController;
class CollectibleTriggerController;
class ResourceGenerator;
class ResourceStackController;

/// Decides, by kind and by room, which pick-ups its sensor takes, and what becomes of them (Collect, Generate or
/// Stack).
class CollectibleCollectController final : public eng::Component {
public:
    enum class CollectPolicy : std::uint8_t { Allow = 0, Deny = 1 };

    /// Seconds the Collect behaviour's flight takes to the stack, and the Stack behaviour's move onto it.
    static constexpr float kCollectFlightDuration = 1.2f;
    static constexpr float kStackMoveDuration = 0.3f;

    template <class V>
    void Describe(V& v)
    {
        v("trigger", trigger);
        v("policy", policy);
        v("resourceTypes", resourceTypes);
        v("behaviour", behaviour);
        v("generator", generator);
        v("stack", stack);
        v("addToCurrency", addToCurrency);
        v("useHaptics", useHaptics);
        v("useSound", useSound);
        v("clip", clip);
    }

    /// False only for the Stack behaviour while its stack has no room.
    bool CanCollect() const;
    /// CanCollect(), and the policy admits the pick-up's kind (an empty list admits every kind).
    bool CanCollect(const CollectibleController& collectible) const;
    bool TryCollect(CollectibleController& collectible);

    eng::Ref<CollectibleTriggerController> trigger;
    CollectPolicy policy = CollectPolicy::Allow;
    std::vector<std::shared_ptr<ResourceType>> resourceTypes;
    CollectBehaviourType behaviour = CollectBehaviourType::Collect;
    eng::Ref<ResourceGenerator> generator;
    eng::Ref<ResourceStackController> stack;
    bool addToCurrency = true;
    bool useHaptics = false;
    bool useSound = false;
    std::string clip;  ///< empty: the coin sound

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void CollectToStack(CollectibleController& collectible);
    void GenerateFrom(CollectibleController& collectible);
    void MoveOntoStack(CollectibleController& collectible);

    eng::ScopedConnection intent_;
    eng::ScopedConnection collect_;
};

constexpr std::array<std::pair<CollectibleCollectController::CollectPolicy, std::string_view>, 2> EnumNames(
    CollectibleCollectController::CollectPolicy*)
{
    return {{{CollectibleCollectController::CollectPolicy::Allow, "Allow"},
             {CollectibleCollectController::CollectPolicy::Deny, "Deny"}}};
}
