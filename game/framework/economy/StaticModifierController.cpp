/*
 * Combines the fixed number with a value by sum or product; any other type returns the value
 * unchanged.
 */
#include "game/framework/economy/StaticModifierController.h"

namespace IdleFramework {

float StaticModifierController::Apply(float value) const
{
    switch (type) {
        case ModifierType::Add:
            return modifier + value;
        case ModifierType::Multiply:
            return modifier * value;
    }
    return value;
}

}  // namespace IdleFramework
