/*
 * Supplies a modifier that needs no Validate of its own: the stored number answers both the
 * current and the per-level query, and Apply combines it as type says.
 */
#pragma once

#include "game/framework/economy/EconomyEnums.h"
#include "game/framework/economy/ModifierController.h"

namespace IdleFramework {

/// A modifier with one value at every level; it always applies.
class StaticModifierController final : public ModifierController {
public:
    template <class V>
    void Describe(V& v)
    {
        DescribeEntity(v);
        v("modifier", modifier);
        v("type", type);
    }

    std::string_view EntityType() const override { return "StaticModifier"; }
    float CurrentModifier() const override { return modifier; }
    float Apply(float value) const override;
    float GetModifierAtLevel(int /*level*/) const override { return modifier; }

    // Together with Multiply, the default of 1 leaves a value unchanged.
    float modifier = 1.0f;
    ModifierType type = ModifierType::Multiply;
};

}  // namespace IdleFramework
