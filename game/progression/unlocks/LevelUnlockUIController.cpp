/*
 * Writes the sign on a level gate's locked look once, when the object is created. OnCreate settles
 * which gate to describe, then fills the label through LevelText and copies the player level's
 * icon. It subscribes to nothing, so a later change of the gate's level does not reach the sign.
 */
#include "game/progression/unlocks/LevelUnlockUIController.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/framework/economy/IdleManager.h"
#include "game/framework/economy/LevelController.h"
#include "game/progression/unlocks/LevelBasedUnlockableController.h"

#include <fmt/format.h>

std::string LevelUnlockUIController::LevelText(int requiredLevel)
{
    // Levels count from 0 in the data and from 1 on the sign, so a requiredLevel of 4 reads "Level
    // 5".
    return fmt::format(fmt::runtime(kLevelFormat), requiredLevel + 1);
}

void LevelUnlockUIController::OnCreate()
{
    if (!unlockableController) {
        unlockableController = GetGameObject().GetComponent<LevelBasedUnlockableController>();
    }
    LevelBasedUnlockableController* gate = unlockableController.Get();
    if (gate == nullptr) {
        eng::log::Warn("[LevelUnlockUIController] \"{}\" has no level gate to describe", GetGameObject().Name());
        return;
    }
    if (eng::WorldLabel* text = levelText.Get()) {
        text->text = LevelText(gate->RequiredLevel());
    }
    eng::ui::Image* icon = expIcon.Get();
    IdleFramework::IdleManager* idle = IdleFramework::IdleManager::Instance();
    IdleFramework::LevelController* level = idle != nullptr ? idle->PlayerLevel() : nullptr;
    // Without an icon slot, an idle manager or a player level, the authored sprite stays.
    if (icon != nullptr && level != nullptr) {
        icon->sprite = level->EXPIcon();
    }
}
