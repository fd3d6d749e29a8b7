#pragma once

#include "engine/core/Object.h"
#include "engine/data/ObjectReference.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "game/framework/economy/CurrencyAmount.h"
#include "game/player/carrying/ResourceType.h"

#include <glm/vec3.hpp>

#include <functional>
#include <memory>

/// A block that stands for an amount of one resource: what stacks hold and flights move.
///
/// Crediting rule: a block's amount reaches its currency at most once, whichever path credits it first (a flight
/// on landing, the block itself, a collector's per-piece call). Giving the block a new amount (SetAmount) arms it
/// again. A block without a currency only counts as an item: crediting it changes no balance (its callback still
/// runs once).
class ResourceController final : public eng::Component {
public:
    template <class V>
    void Describe(V& v)
    {
        v("content", content);
        v("amount", amount);
        v("resourceType", resourceType);
        v("size", size);
    }

    const IdleFramework::CurrencyAmount& Amount() const { return amount; }
    /// A copy of `value`; the block may be credited again.
    void SetAmount(const IdleFramework::CurrencyAmount& value);

    /// Credits the amount, then calls OnResourceAddedToCurrency; nothing when it was credited already.
    void AddToCurrency();
    /// Credits the amount without the callback (the flights that credit the plain amount); at most once as well.
    void AddAmountToCurrency();
    bool IsCredited() const { return credited_; }

    bool IsResourceType(const ResourceType* type) const { return resourceType.get() == type; }
    /// The model inside the block, or the block itself when none is set.
    eng::Transform& ContentTransform() const;

    eng::Ref<eng::GameObject> content;  ///< the model; flights move it relative to the block
    IdleFramework::CurrencyAmount amount;
    std::shared_ptr<ResourceType> resourceType;
    glm::vec3 size{1.0f};  ///< extent, for stack layouts
    std::function<void()> OnResourceAddedToCurrency;

private:
    /// False when it was credited already.
    bool Credit();

    bool credited_ = false;
};
