#pragma once

#include "game/framework/economy/IdleEntityController.h"

#include <string_view>

namespace IdleFramework {

/// An entity that turns a level into a number and applies that number to a value, by adding or multiplying.
class ModifierController : public IdleEntityController {
public:
    std::string_view EntityType() const override { return "Modifier"; }

    virtual float CurrentModifier() const = 0;
    /// The value with the modifier applied.
    virtual float Apply(float value) const = 0;
    /// The modifier's value at a level.
    virtual float GetModifierAtLevel(int level) const = 0;

protected:
    ModifierController() = default;
};

}  // namespace IdleFramework
