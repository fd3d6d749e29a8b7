#pragma once

#include "engine/scene/Component.h"

namespace IdleFramework {

class ModifierController;

/// Supplies a modifier's value in place of its growth rule.
class AbstractModifierModel : public eng::Component {
public:
    virtual float GetModifierAtLevel(ModifierController& modifier, int level) = 0;

protected:
    AbstractModifierModel() = default;
};

}  // namespace IdleFramework
