/*
 * Raises an economy upgrade one level at a time and refreshes the pay area's price after each
 * change, with CanUpgrade guarding every purchase.
 */
#include "game/services/idle_earnings/IdleEarningsUpgradeView.h"

#include "game/framework/economy/UpgradeController.h"
#include "game/framework/save/SaveManager.h"

namespace Bexfield::InternalDevelopment::IdleEarnings {

void IdleEarningsUpgradeView::OnStart()
{
    UpgradableController::OnStart();
    StartRoutine(ResetCostsNextFrame());
}

eng::Routine IdleEarningsUpgradeView::ResetCostsNextFrame()
{
    co_await eng::WaitFrames(1);  // the level loaded meanwhile prices the lists
    ResetCosts();
}

bool IdleEarningsUpgradeView::CanUpgrade() const
{
    const IdleFramework::UpgradeController* upgrade = UpgradeController();
    // With a highest level of 3, level 2 may still rise and level 3 may not. Until Initialize has
    // run the cap is 0, so a level of 0 is refused too.
    return upgrade != nullptr && upgrade->Level() < _maxLevel;
}

void IdleEarningsUpgradeView::LevelUp()
{
    if (!CanUpgrade()) {
        return;
    }
    UpgradeController()->LevelUp(1);
    UpgradableController::LevelUp();
    ResetCosts();
    EntitySaveSystem::SaveManager::SetDirty(*this, false);
}

}  // namespace Bexfield::InternalDevelopment::IdleEarnings
