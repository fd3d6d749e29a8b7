/*
 * Chooses between two authored curve sets when the component is created, from the feature state at
 * that moment; a flag settled later leaves the upgrade as it is.
 */
#include "game/services/remote_config/EconomyABTestUpgradeCurveSetter.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/framework/economy/UpgradeController.h"
#include "game/services/remote_config/RemoteConfigurationController.h"

namespace Bexfield::InternalDevelopment::EconomyABTest {

void EconomyABTestUpgradeCurveSetter::OnCreate()
{
    if (!upgradeController) {
        upgradeController = GetGameObject().GetComponent<IdleFramework::UpgradeController>();
    }
    IdleFramework::UpgradeController* upgrade = upgradeController.Get();
    if (upgrade == nullptr) {
        eng::log::Warn("[EconomyABTestUpgradeCurveSetter] {}: no upgrade to set the price curves of",
                       GetGameObject().Name());
        return;
    }
    using Extensions::RemoteConfiguration::RemoteConfigurationController;
    // Without a controller, or with the feature missing from its list, the answer is false and
    // curveA is used.
    upgrade->priceCurves = RemoteConfigurationController::IsFeatureEnabled(kDifferentCoinPrices) ? curveB : curveA;
    upgrade->Validate();
}

}  // namespace Bexfield::InternalDevelopment::EconomyABTest
