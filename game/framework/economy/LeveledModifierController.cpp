/*
 * Turns a level into a modifier value and applies that value to a number. ComputeAt stores the
 * result in currentModifier and then signals, so Apply and CurrentModifier read a cached value
 * that is as recent as the last ComputeAt.
 */
#include "game/framework/economy/LeveledModifierController.h"

#include <algorithm>
#include <cmath>

namespace IdleFramework {

float LeveledModifierController::Apply(float value) const
{
    if (!unlocked) {
        return value;
    }
    switch (type) {
        case ModifierType::Add:
            return CurrentModifier() + value;
        case ModifierType::Multiply:
            return CurrentModifier() * value;
    }
    return value;
}

float LeveledModifierController::GetModifierAtLevel(int level) const
{
    const float b = baseModifier;
    const float i = modifierIncrease;
    const auto l = static_cast<float>(level);
    float value = 0.0f;
    switch (increaseMethod) {
        case IncreaseMethod::Value:
            value = b + i * l;
            break;
        case IncreaseMethod::Percent:
            // Unlike upgrade prices, a positive increase is the factor itself.
            value = i > 0.0f ? b * std::pow(i, l) : b * std::pow(1.0f + i, l);
            break;
        case IncreaseMethod::Curve:
            value = 0.0f;
            break;
    }
    // The sign of the increase picks the one bound that is tested; at 0 neither is. Base 1,
    // increase 0.1 and level 5 give 1.5 by Value, and a maxModifier of 1.4 cuts that to 1.4.
    if (i > 0.0f) {
        value = std::min(value, maxModifier);
    } else if (i < 0.0f) {
        value = std::max(value, minModifier);
    }
    return value;
}

void LeveledModifierController::ComputeAt(int level)
{
    AbstractModifierModel* model = modifierModel.Get();
    // A model's result is stored as it comes, without the bounds applied here.
    currentModifier = model != nullptr ? model->GetModifierAtLevel(*this, level) : GetModifierAtLevel(level);
    Invalidate();
}

}  // namespace IdleFramework
