/*
 * Recomputes a modifier from the level of the upgrade it follows, driven by that upgrade's
 * invalidation signal, which is connected once at creation.
 */
#include "game/framework/economy/UpgradeModifierController.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/framework/economy/UpgradeController.h"

namespace IdleFramework {

void UpgradeModifierController::OnCreate()
{
    UpgradeController* followed = upgrade.Get();
    if (followed == nullptr) {
        if (unlocksWithUpgrade) {
            eng::log::Warn("[UpgradeModifierController] '{}' unlocks with an upgrade but has none; it stays locked",
                           GetGameObject().Name());
        }
        return;
    }
    // The handler captures this, so OnDestroy resets the connection before the modifier goes away.
    upgradeInvalidated_ = followed->OnInvalidate().Connect([this](IdleEntityController&) { Validate(); });
}

void UpgradeModifierController::Validate()
{
    const UpgradeController* followed = upgrade.Get();
    if (unlocksWithUpgrade) {
        unlocked = followed != nullptr && followed->Unlocked();
    } else {
        unlocked = true;
    }
    int level = 1;
    if (followed != nullptr) {
        // The relative level counts only while the upgrade inherits its base's level; otherwise
        // the current level is used.
        level =
            useRelativeLevel && followed->InheritLevel() ? followed->CurrentRelativeLevel() : followed->CurrentLevel();
    }
    ComputeAt(level);
}

}  // namespace IdleFramework
