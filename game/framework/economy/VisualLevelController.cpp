/*
 * Ties the visual's objects to an experience level: a level-up signal, connected while the
 * component is enabled, re-evaluates the range.
 */
#include "game/framework/economy/VisualLevelController.h"

#include "engine/core/Log.h"
#include "game/framework/economy/LevelController.h"

namespace IdleFramework {

void VisualLevelController::OnCreate()
{
    if (level.Get() == nullptr) {
        eng::log::Warn("[VisualLevelController] '{}' follows no level; its objects stay as they are",
                       GetGameObject().Name());
    }
    UpdateState();
}

int VisualLevelController::CurrentLevel() const
{
    const LevelController* followed = level.Get();
    // UpdateState returns before asking for the level when none is set, so this 0 never hides
    // objects there.
    return followed != nullptr ? followed->CurrentLevel() : 0;
}

void VisualLevelController::Connect()
{
    // Dropped first, so a null level leaves no old subscription behind.
    Disconnect();
    if (LevelController* followed = level.Get()) {
        targetChanged_ = followed->OnLevelUp().Connect([this](LevelController&) { UpdateState(); });
    }
}

void VisualLevelController::SetLevel(LevelController* newLevel)
{
    if (level.Get() == newLevel) {
        return;
    }
    level = newLevel;
    if (IsActiveAndEnabled()) {
        Connect();
    }
}

}  // namespace IdleFramework
