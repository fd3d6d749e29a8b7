/*
 * Mirrors an upgrade's computed levels and prices into its data record, then runs the record's own
 * validation with the dirty flag already set.
 */
#include "game/framework/economy/UpgradeData.h"

namespace IdleFramework {

void UpgradeData::Validate(UpgradeController& controller)
{
    TrySetProperty(currentLevel, controller.CurrentLevel());
    TrySetProperty(currentRelativeLevel, controller.CurrentRelativeLevel());
    currentBasePrice = controller.CurrentBasePrice().Clone();
    currentPrice = controller.CurrentPrices().Clone();
    isDirty = true;
    Validate();
}

}  // namespace IdleFramework
