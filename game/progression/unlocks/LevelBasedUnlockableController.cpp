/*
 * Shows one of two objects depending on whether the player's level has reached requiredLevel. The
 * answer is never stored: each enable and each announced change works it out again from the level
 * controller.
 */
#include "game/progression/unlocks/LevelBasedUnlockableController.h"

#include "game/framework/economy/IdleManager.h"
#include "game/framework/economy/LevelController.h"

namespace {

void ToggleActive(eng::GameObject* object, bool active)
{
    // Announcements also come when the answer stays the same, so an object already in the right
    // state is left alone.
    if (object != nullptr && object->ActiveSelf() != active) {
        object->SetActive(active);
    }
}

}  // namespace

IdleFramework::LevelController* LevelBasedUnlockableController::PlayerLevel()
{
    IdleFramework::IdleManager* idle = IdleFramework::IdleManager::Instance();
    return idle != nullptr ? idle->PlayerLevel() : nullptr;
}

bool LevelBasedUnlockableController::IsUnlocked() const
{
    const IdleFramework::LevelController* level = PlayerLevel();
    // Without a level controller the gate stays locked; a requiredLevel of 5 opens at level 5
    // itself.
    return level != nullptr && level->CurrentLevel() >= requiredLevel;
}

void LevelBasedUnlockableController::UpdateState(bool /*instant*/)
{
    const bool open = IsUnlocked();
    ToggleActive(lockedState.Get(), !open);
    ToggleActive(unlockedState.Get(), open);
}

void LevelBasedUnlockableController::OnEnable()
{
    UpdateState(true);
    if (IdleFramework::LevelController* level = PlayerLevel()) {
        // Every change of the level (points, a level-up, a loaded save) is announced through its invalidation.
        levelChanged_ = level->OnInvalidate().Connect([this](IdleFramework::IdleEntityController&) { UpdateState(false); });
    }
}

void LevelBasedUnlockableController::OnDisable()
{
    levelChanged_.Reset();
}
