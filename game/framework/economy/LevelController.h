#pragma once

#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "game/framework/economy/IdleEntityController.h"
#include "game/framework/save/ISavedEntityListener.h"

#include <string>
#include <string_view>
#include <vector>

namespace IdleFramework {

class LevelModifierController;
class ModifierController;

/// An experience level: it gathers points and rises one level when they reach the need of the current level,
/// which `levelModifier` gives. Under `lockLevelUp` reaching the need locks the level until LevelUp() is called.
/// The level and the points are saved; the lock is not.
class LevelController final : public IdleEntityController, public EntitySaveSystem::ISavedEntityListener {
public:
    static constexpr const char* kXpKey = "_xp";        ///< after the prefix; a float
    static constexpr const char* kLevelKey = "_level";  ///< after the prefix; an int

    template <class V>
    void Describe(V& v)
    {
        DescribeEntity(v);
        v("level", level);
        v("maxLevel", maxLevel);
        v("expIcon", expIcon);
        v("levelModifier", levelModifier);
        v("modifiers", modifiers);
        v("lockLevelUp", lockLevelUp);
        v("xp", xp);
    }

    std::string_view EntityType() const override { return "Level"; }

    /// The level; the interface shows it plus one.
    int CurrentLevel() const { return level; }
    void SetCurrentLevel(int value) { level = value; }
    int MaxLevel() const { return maxLevel; }
    void SetMaxLevel(int value) { maxLevel = value; }
    float CurrentXp() const { return xp; }
    void SetCurrentXp(float value) { xp = value; }
    const std::string& EXPIcon() const { return expIcon; }
    bool DidLevelUp() const { return didLevelUp; }
    void SetDidLevelUp(bool value) { didLevelUp = value; }
    bool LevelLocked() const { return levelLocked; }

    /// The points needed in the current level; 0 without a level modifier.
    float CurrentLevelXp() const;
    /// 1 at the cap; else the share of the need gathered, at most 1 (a need of 0 gives 1).
    float CurrentLevelProgress() const;
    /// A cap above 0 that the level has reached.
    bool IsMaxLevel() const { return maxLevel > 0 && level >= maxLevel; }

    /// Adds points; true when they reached the need (the level rose, or locked under lockLevelUp). One gain
    /// raises at most one level, and points beyond the need are dropped.
    bool AddXp(float value);
    void LevelUp() { SetLevel(level + 1); }
    /// Refused under lockLevelUp until the level is locked, and for the current level. Clears the points.
    void SetLevel(int newLevel);
    /// SetLevel without the refusals.
    void SetLevelBruteForce(int newLevel);

    LevelModifierController* GetModifier(std::string_view modifierId) const;
    bool TryGetModifier(std::string_view modifierId, LevelModifierController*& modifier) const;

    eng::Sink<void(LevelController&)> OnLevelUp() { return onLevelUp_; }

    void SaveState(EntitySaveSystem::SavedEntityData& saveData) override;
    void LoadSavedState(EntitySaveSystem::SavedEntityData& saveData) override;

    int level = -1;     ///< -1 becomes 0 at creation
    int maxLevel = -1;  ///< 0 or less: no cap
    std::string expIcon;
    eng::Ref<ModifierController> levelModifier;
    std::vector<eng::Ref<LevelModifierController>> modifiers;
    bool lockLevelUp = false;
    float xp = -1.0f;  ///< points in the current level; -1 becomes 0 at creation

protected:
    void OnCreate() override;

private:
    void ApplyLevel(int newLevel);

    bool levelLocked = false;
    bool didLevelUp = false;
    eng::Signal<void(LevelController&)> onLevelUp_;
};

}  // namespace IdleFramework
