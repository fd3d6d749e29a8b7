#pragma once

#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/data/ObjectReference.h"
#include "engine/scene/Component.h"
#include "game/player/carrying/ResourceStackController.h"
#include "game/player/carrying/ResourceType.h"
#include "game/player/characters/IResourceHitListener.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

class AICharacterController;
class CharacterAnimationController;
class GatherableBaseController;

/// Lets a character gather: it keeps the nodes whose areas it stands in, picks each frame those it can hit (a kind
/// its policy admits, not depleted, in front of it, and a tool its avatar can hold), holds the node's tool while it
/// has one to hit, and hits every such node once per tool swing of its current avatar.
class GathererController final : public eng::Component, public IResourceHitListener {
public:
    enum class GatherPolicy : std::int32_t { Allow = 0, Deny = 1 };

    GatherPolicy policy = GatherPolicy::Allow;
    std::vector<std::shared_ptr<ResourceType>> resourceTypes;  ///< empty: every kind
    eng::Ref<ResourceStackController> stack;
    float detectionAngleThreshold = 120.0f;  ///< degrees between the avatar's facing and the node

    template <class V>
    void Describe(V& v)
    {
        v("policy", policy);
        v("resourceTypes", resourceTypes);
        v("stack", stack);
        v("detectionAngleThreshold", detectionAngleThreshold);
    }

    /// Once per node.
    void AddResource(GatherableBaseController& node);
    /// When none is left the avatar puts its tool away.
    void RemoveResource(GatherableBaseController& node);
    /// The policy admits the node's kind, it is not depleted and it lies in front.
    bool CanGather(const GatherableBaseController& node) const;
    /// Some node can be hit this frame and the character stands still.
    bool CanGather() const;
    /// The first node that can be hit this frame, in list order.
    bool TryGetClosestGatherable(GatherableBaseController*& node) const;

    const std::vector<eng::Ref<GatherableBaseController>>& Resources() const { return resources_; }
    const std::vector<eng::Ref<GatherableBaseController>>& Gatherables() const { return gatherables_; }

    /// One tool swing: every node that can be hit now takes one hit.
    void HandleResourceHit();
    void ListenToResourceHits(CharacterAnimationController* animation) override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    bool AdmitsKind(const GatherableBaseController& node) const;
    bool LiesInFront(const GatherableBaseController& node) const;
    void PutToolAway();

    eng::Ref<AICharacterController> character_;
    eng::Ref<CharacterAnimationController> animation_;
    std::vector<eng::Ref<GatherableBaseController>> resources_;
    std::vector<eng::Ref<GatherableBaseController>> gatherables_;
    eng::ScopedConnection resourceHit_;
};

constexpr std::array<std::pair<GathererController::GatherPolicy, std::string_view>, 2> EnumNames(
    GathererController::GatherPolicy*)
{
    return {{{GathererController::GatherPolicy::Allow, "Allow"}, {GathererController::GatherPolicy::Deny, "Deny"}}};
}
