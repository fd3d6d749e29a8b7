/*
 * Ties the visual's objects to an upgrade, re-evaluating the range whenever that upgrade raises
 * its signal while this component is enabled.
 */
#include "game/framework/economy/VisualUpgradeController.h"

#include "game/framework/economy/UpgradeController.h"

namespace IdleFramework {

int VisualUpgradeController::CurrentLevel() const
{
    const UpgradeController* followed = upgrade.Get();
    return followed != nullptr ? followed->CurrentLevel() : 0;
}

void VisualUpgradeController::Connect()
{
    Disconnect();
    if (UpgradeController* followed = upgrade.Get()) {
        targetChanged_ = followed->OnUpgrade().Connect([this](UpgradeController&) { UpdateState(); });
    }
}

void VisualUpgradeController::SetUpgrade(UpgradeController* newUpgrade)
{
    if (upgrade.Get() == newUpgrade) {
        return;
    }
    upgrade = newUpgrade;
    // While disabled, only the reference changes; OnEnable later connects to whichever upgrade is
    // then set.
    if (IsActiveAndEnabled()) {
        Connect();
    }
}

}  // namespace IdleFramework
