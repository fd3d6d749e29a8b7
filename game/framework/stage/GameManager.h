#pragma once

#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/data/ObjectReference.h"
#include "game/framework/economy/CurrencyAmount.h"
#include "game/framework/save/ISavedEntityListener.h"
#include "game/framework/stage/StageBaseController.h"
#include "game/framework/util/SceneSingleton.h"
#include "game/player/characters/PlayerController.h"
#include "game/services/analytics/AnalyticsGameSource.h"

#include <utility>
#include <vector>

/// The manager of a run of the game: knows the player, gives a new player the starting balances, saves and hands out
/// the whole save graph again when a stage has loaded, counts a mission as completed on each zone unlock, and reports
/// missions and the game's close to analytics. Saved: "firstRun", "currentMission", "lastMission".
class GameManager final : public SceneSingleton<GameManager>,
                          public EntitySaveSystem::ISavedEntityListener,
                          public AnalyticsGameSource {
public:
    static constexpr const char* kFirstRunKey = "firstRun";
    static constexpr const char* kCurrentMissionKey = "currentMission";
    static constexpr const char* kLastMissionKey = "lastMission";

    /// Authored, else the first one found in the scene at creation.
    eng::Ref<PlayerController> player;
    /// The balances a new player starts with.
    std::vector<IdleFramework::CurrencyAmount> startingCurrencies;

    template <class V>
    void Describe(V& v)
    {
        v("player", player);
        v("startingCurrencies", startingCurrencies);
    }

    /// The player everyone reaches through the game manager; nullptr when the scene has none.
    PlayerController* Player() const { return player.Get(); }

    /// The root of the loaded stage, or nullptr.
    StageBaseController* CurrentStage() const { return currentStage_.Get(); }
    void SetCurrentStage(StageBaseController* stage) { currentStage_ = stage; }
    /// The mission being played, one per zone unlock, from 1.
    int CurrentMission() const { return currentMission_; }
    /// The starting balances have not been given yet.
    bool FirstRun() const { return firstRun_; }
    /// The mission whose start was last reported when the bag was handed out.
    int LastMission() const { return lastMission_; }

    /// Completes the current mission each time `unlockable` raises OnUnlock (the zones subscribe while they are
    /// enabled). Nothing when it is missing. Any type with an OnUnlock() sink will do.
    template <class Unlockable>
    void AddUnlockEvent(Unlockable* unlockable)
    {
        if (unlockable == nullptr) {
            return;
        }
        unlockEvents_.emplace_back(unlockable,
                                   unlockable->OnUnlock().Connect([this](auto&&...) { MissionComplete(); }));
    }
    /// Undoes one AddUnlockEvent for `unlockable`.
    template <class Unlockable>
    void RemoveUnlockEvent(Unlockable* unlockable)
    {
        RemoveUnlockEventOf(static_cast<const void*>(unlockable));
    }

    /// Reports the current mission completed, moves to the next and reports its start; marks the save dirty.
    void MissionComplete();
    /// Unlocks every unlockable of the loaded scenes, inactive ones included (a developer option).
    void UnlockAll();
    /// True when nothing in the loaded scenes, inactive objects included, is left to unlock.
    bool IsEverythingUnlocked() const;

    int CurrentMissionID() const override { return currentMission_; }
    /// False while there is no player.
    bool IsPlayerMoving() const override;

    void SaveState(EntitySaveSystem::SavedEntityData& saveData) override;
    void LoadSavedState(EntitySaveSystem::SavedEntityData& saveData) override;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnQuit() override;

private:
    void RemoveUnlockEventOf(const void* unlockable);
    void StageLoaded();
    void GiveStartingBalances();

    eng::Ref<StageBaseController> currentStage_;
    bool firstRun_ = true;
    int currentMission_ = 1;
    int lastMission_ = -1;
    eng::ScopedConnection stageLoaded_;
    eng::ScopedConnection stageUnloaded_;
    std::vector<std::pair<const void*, eng::ScopedConnection>> unlockEvents_;
};
