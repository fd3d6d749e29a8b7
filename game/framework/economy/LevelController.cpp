/*
 * Gathers points towards a need and turns them into levels. AddXp compares the points with
 * CurrentLevelXp and either raises the level through SetLevel or, under lockLevelUp, sets
 * levelLocked and leaves the rise to a later call. SetLevel and SetLevelBruteForce both end in
 * ApplyLevel, which resets points and lock, refreshes what depends on the level and then signals
 * onLevelUp_. The need comes from another entity, so it has to be recomputed after a level change
 * or a load.
 */
#include "game/framework/economy/LevelController.h"

#include "engine/core/Log.h"
#include "game/framework/economy/LevelModifierController.h"
#include "game/framework/economy/ModifierController.h"
#include "game/framework/save/SaveManager.h"
#include "game/framework/save/SavedEntityData.h"

#include <algorithm>
#include <cmath>

namespace IdleFramework {

void LevelController::OnCreate()
{
    if (level == -1) {
        level = 0;
    }
    if (xp == -1.0f) {
        xp = 0.0f;
    }
    EntitySaveSystem::SaveManager::AddListener(*this);
}

float LevelController::CurrentLevelXp() const
{
    // Without a modifier the need is 0, so AddXp takes even a gain of 0 as reaching it.
    const ModifierController* modifier = levelModifier.Get();
    return modifier != nullptr ? modifier->CurrentModifier() : 0.0f;
}

float LevelController::CurrentLevelProgress() const
{
    if (IsMaxLevel()) {
        return 1.0f;
    }
    const float need = CurrentLevelXp();
    if (need == 0.0f) {
        return 1.0f;
    }
    return std::min(xp / need, 1.0f);
}

bool LevelController::AddXp(float value)
{
    if ((lockLevelUp && levelLocked) || IsMaxLevel()) {
        return false;
    }
    xp += value;
    // With a need of 100 and 90 points, a gain of 25 makes 115: under lockLevelUp this is cut to
    // 100 and held, otherwise the level rises and the points restart at 0.
    if (lockLevelUp) {
        xp = std::min(xp, CurrentLevelXp());
    }
    bool reached = false;
    if (xp >= CurrentLevelXp()) {
        didLevelUp = true;
        if (lockLevelUp) {
            levelLocked = true;  // the level waits for LevelUp()
        } else {
            SetLevel(level + 1);
        }
        reached = true;
    } else {
        didLevelUp = false;
    }
    Invalidate();
    EntitySaveSystem::SaveManager::SetDirty(*this, false);
    return reached;
}

void LevelController::SetLevel(int newLevel)
{
    // ApplyLevel clears the lock, so under lockLevelUp one lock allows one rise; a second call is
    // refused until AddXp locks again.
    if ((lockLevelUp && !levelLocked) || newLevel == level) {
        return;
    }
    ApplyLevel(newLevel);
}

void LevelController::SetLevelBruteForce(int newLevel)
{
    ApplyLevel(newLevel);
}

void LevelController::ApplyLevel(int newLevel)
{
    levelLocked = false;
    didLevelUp = false;
    xp = 0.0f;  // points beyond the need are dropped
    level = newLevel;
    // The level is set before this because dependants recompute from it; onLevelUp_ comes last so
    // that its listeners see the finished state.
    Validate();
    EntitySaveSystem::SaveManager::SetDirty(*this, false);
    onLevelUp_.Emit(*this);
}

LevelModifierController* LevelController::GetModifier(std::string_view modifierId) const
{
    for (const auto& ref : modifiers) {
        if (LevelModifierController* modifier = ref.Get(); modifier != nullptr && modifier->Id() == modifierId) {
            return modifier;
        }
    }
    return nullptr;
}

bool LevelController::TryGetModifier(std::string_view modifierId, LevelModifierController*& modifier) const
{
    modifier = GetModifier(modifierId);
    return modifier != nullptr;
}

void LevelController::SaveState(EntitySaveSystem::SavedEntityData& saveData)
{
    saveData.SetValue(prefix + kXpKey, xp);
    saveData.SetValue(prefix + kLevelKey, level);
}

void LevelController::LoadSavedState(EntitySaveSystem::SavedEntityData& saveData)
{
    const std::string levelKey = prefix + kLevelKey;
    const int savedLevel = saveData.GetValue<int>(levelKey, level);
    if (savedLevel >= 0) {
        level = savedLevel;
    } else {
        eng::log::Warn("[LevelController] Saved level {} of '{}' is not a level; keeping {}", savedLevel, levelKey,
                       level);
    }
    const std::string xpKey = prefix + kXpKey;
    const float savedXp = saveData.GetValue<float>(xpKey, xp);
    // A NaN would survive later additions and never compare as reaching the need.
    if (std::isfinite(savedXp) && savedXp >= 0.0f) {
        xp = savedXp;
    } else {
        eng::log::Warn("[LevelController] Saved points {} of '{}' are not points; keeping {}", savedXp, xpKey, xp);
    }
    Validate();  // the need and every view follow the loaded level
}

}  // namespace IdleFramework
