/*
 * Makes the unlockable, upgradable and feature unlock components known to the given registry, one
 * Register call per type and with no state of its own. A further model type needs both its include
 * and its own line here.
 */
#include "game/progression/unlocks/UnlockModelComponents.h"

#include "game/park/rides/AttractionSeatUpgradeController.h"
#include "game/progression/unlocks/UnlockableController.h"
#include "game/progression/unlocks/UnlockableFeatureController.h"
#include "game/progression/unlocks/UpgradableController.h"
#include "game/services/idle_earnings/IdleEarningsUnlockableController.h"

void RegisterUnlockModelComponents(eng::data::ComponentRegistry& registry)
{
    registry.Register<UnlockableController>();
    registry.Register<UnlockableFeatureController>();
    registry.Register<UpgradableController>();
    registry.Register<AttractionSeatUpgradeController>();
    registry.Register<
        Bexfield::InternalDevelopment::IdleEarnings::Scripts::Unlockables::IdleEarningsUnlockableController>();
}
