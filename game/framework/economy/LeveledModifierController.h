#pragma once

#include "engine/core/Object.h"
#include "game/framework/economy/AbstractModifierModel.h"
#include "game/framework/economy/EconomyEnums.h"
#include "game/framework/economy/ModifierController.h"

#include <limits>

namespace IdleFramework {

/// What the level and the upgrade modifiers share: a value that grows with the level they follow from
/// `baseModifier` by `modifierIncrease`, held within `minModifier` and `maxModifier`, and applied only while
/// unlocked.
class LeveledModifierController : public ModifierController {
public:
    float CurrentModifier() const override { return currentModifier; }
    /// A locked modifier gives the value unchanged.
    float Apply(float value) const override;
    /// Value: b + i x L. Percent: b x i^L when i is above 0 (1.15 means 15 % more per level), b x (1 + i)^L
    /// otherwise. Curve: 0. Then held at most at maxModifier when i is above 0, at least at minModifier when below.
    float GetModifierAtLevel(int level) const override;

    ModifierType Type() const { return type; }
    IncreaseMethod GetIncreaseMethod() const { return increaseMethod; }
    bool Unlocked() const { return unlocked; }
    float BaseModifier() const { return baseModifier; }
    void SetBaseModifier(float value) { SetProperty(baseModifier, value); }
    float ModifierIncrease() const { return modifierIncrease; }
    void SetModifierIncrease(float value) { SetProperty(modifierIncrease, value); }
    float MaxModifier() const { return maxModifier; }
    void SetMaxModifier(float value) { SetProperty(maxModifier, value); }

    ModifierType type = ModifierType::Multiply;
    float baseModifier = 1.0f;
    IncreaseMethod increaseMethod = IncreaseMethod::Value;
    float modifierIncrease = 0.1f;
    float maxModifier = std::numeric_limits<float>::infinity();
    float minModifier = -std::numeric_limits<float>::infinity();
    eng::Ref<AbstractModifierModel> modifierModel;
    bool unlocked = true;

protected:
    LeveledModifierController() = default;

    template <class V>
    void DescribeModifier(V& v)
    {
        DescribeEntity(v);
        v("type", type);
        v("baseModifier", baseModifier);
        v("increaseMethod", increaseMethod);
        v("modifierIncrease", modifierIncrease);
        v("maxModifier", maxModifier);
        v("minModifier", minModifier);
        v("modifierModel", modifierModel);
    }

    /// currentModifier from the model when one is set, else from the rule; then OnInvalidate.
    void ComputeAt(int level);

    float currentModifier = 0.0f;
};

}  // namespace IdleFramework
