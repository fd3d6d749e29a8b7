/*
 * Recomputes a modifier from the level it follows each time that level signals OnInvalidate; the
 * callback captures this, so OnDestroy has to drop the connection.
 */
#include "game/framework/economy/LevelModifierController.h"

#include "game/framework/economy/LevelController.h"

namespace IdleFramework {

void LevelModifierController::OnCreate()
{
    if (LevelController* followed = level.Get()) {
        levelInvalidated_ = followed->OnInvalidate().Connect([this](IdleEntityController&) { Validate(); });
    }
}

void LevelModifierController::Validate()
{
    const LevelController* followed = level.Get();
    ComputeAt(followed != nullptr ? followed->CurrentLevel() : 1);
}

}  // namespace IdleFramework
