/*
 * Ties a run's progress to the save system, the stage signals and analytics. OnCreate registers
 * for saving, looks for a player and subscribes to the stages; OnStart gives the starting balances
 * while the first-run flag is set. A stage load first caches the stage's controller and then
 * refreshes the save graph. Unlock signals lead to MissionComplete, which advances the counter and
 * marks the save dirty, so that SaveState writes the new number with the next save.
 */
#include "game/framework/stage/GameManager.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/framework/audio/HapticsManager.h"
#include "game/framework/economy/CurrencyController.h"
#include "game/framework/save/SaveManager.h"
#include "game/framework/save/SavedEntityData.h"
#include "game/framework/stage/StageBaseController.h"
#include "game/framework/stage/StageManager.h"
#include "game/progression/unlocks/UnlockableController.h"
#include "game/services/analytics/AnalyticsManager.h"

#include <algorithm>

void GameManager::OnCreate()
{
    EntitySaveSystem::SaveManager::AddListener(*this);
    if (player.Get() == nullptr) {
        player = GetEngine().FindObjectOfType<PlayerController>();
    }
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) {
        analytics->SetGameSource(*this);
    }
    StageManager* stages = StageManager::Instance();
    // Checked last, so that a scene without stages still gets its save registration, player and
    // analytics source.
    if (stages == nullptr) {
        eng::log::Warn("[GameManager] No StageManager in the scene: the save graph is not refreshed on stage loads");
        return;
    }
    // The handlers capture this, so the connections are kept in members and end with the manager.
    stageLoaded_ = stages->OnStageLoaded().Connect([this](StageManager&) { StageLoaded(); });
    stageUnloaded_ = stages->OnStageUnloaded().Connect([this](StageManager&) { currentStage_.Reset(); });
}

void GameManager::OnStart()
{
    if (firstRun_) {
        GiveStartingBalances();
    }
    if (HapticsManager* haptics = HapticsManager::Instance()) {
        haptics->Init();
    }
}

void GameManager::GiveStartingBalances()
{
    for (const IdleFramework::CurrencyAmount& amount : startingCurrencies) {
        IdleFramework::CurrencyController* currency = amount.Currency();
        if (currency == nullptr) {
            eng::log::Warn("[GameManager] A starting balance names no currency of the scene: it is not given");
            continue;
        }
        currency->SetAmount(amount.value);
    }
    // Cleared even when an entry was skipped above, so the balances are handed out a single time
    // per save.
    firstRun_ = false;
    EntitySaveSystem::SaveManager::SetDirty(*this, false);
}

void GameManager::StageLoaded()
{
    StageManager* stages = StageManager::Instance();
    eng::GameObject* stage = stages != nullptr ? stages->CurrentStage() : nullptr;
    // Set before the refresh, so that listeners handed their bags by it can already ask for the
    // new stage. A stage root without the controller gives nullptr.
    currentStage_ = stage != nullptr ? stage->GetComponent<StageBaseController>() : nullptr;
    EntitySaveSystem::SaveManager::Refresh(*this);
}

void GameManager::OnQuit()
{
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) {
        analytics->AppClosedCustomEvent();
    }
}

void GameManager::MissionComplete()
{
    AnalyticsManager* analytics = AnalyticsManager::Instance();
    if (analytics != nullptr) {
        // Reported before the increment: completing mission 3 sends completed 3, then started 4.
        // The counter advances even without analytics.
        analytics->MissionCompleted(currentMission_);
    }
    ++currentMission_;
    eng::log::Info("Mission Complete");
    if (analytics != nullptr) {
        analytics->MissionStarted(currentMission_);
    }
    EntitySaveSystem::SaveManager::SetDirty(*this, false);
}

bool GameManager::IsPlayerMoving() const
{
    const PlayerController* current = player.Get();
    return current != nullptr && current->IsMoving();
}

void GameManager::UnlockAll()
{
    // Held by reference: an unlock's listeners may destroy other unlockables while the list is walked.
    std::vector<eng::Ref<UnlockableController>> unlockables;
    for (UnlockableController* unlockable : GetEngine().FindObjectsOfType<UnlockableController>(true)) {
        unlockables.emplace_back(unlockable);
    }
    for (const eng::Ref<UnlockableController>& unlockable : unlockables) {
        if (UnlockableController* target = unlockable.Get()) {
            target->Unlock();
        }
    }
}

// With no unlockables in the scenes the result is true, since all_of holds for an empty range.
bool GameManager::IsEverythingUnlocked() const
{
    std::vector<UnlockableController*> unlockables = GetEngine().FindObjectsOfType<UnlockableController>(true);
    // Rides join here when they exist: each takes its own unlockable out of the list and answers for itself.
    return std::all_of(unlockables.begin(), unlockables.end(),
                       [](const UnlockableController* unlockable) { return unlockable->Unlocked(); });
}

void GameManager::RemoveUnlockEventOf(const void* unlockable)
{
    if (unlockable == nullptr) {
        return;
    }
    // The address is only compared, never dereferenced. Removal must use the same pointer type as
    // the add, because a base pointer can hold another address. Only the first match goes, so an
    // unlockable added twice keeps one subscription.
    auto it = std::find_if(unlockEvents_.begin(), unlockEvents_.end(),
                           [unlockable](const auto& entry) { return entry.first == unlockable; });
    if (it != unlockEvents_.end()) {
        unlockEvents_.erase(it);  // the connection goes with it
    }
}

void GameManager::SaveState(EntitySaveSystem::SavedEntityData& saveData)
{
    saveData.SetValue(kFirstRunKey, firstRun_);
    saveData.SetValue(kCurrentMissionKey, currentMission_);
    saveData.SetValue(kLastMissionKey, lastMission_);
}

void GameManager::LoadSavedState(EntitySaveSystem::SavedEntityData& saveData)
{
    // The fields serve as their own defaults, so a bag without these keys leaves the flag and the
    // mission as they are.
    firstRun_ = saveData.GetValue<bool>(kFirstRunKey, firstRun_);
    currentMission_ = saveData.GetValue<int>(kCurrentMissionKey, currentMission_);
    // A missing key gives -1, which matches no mission counted from 1, so a new save reports its
    // start. A bag with current 4 and last 3 reports 4 and stores 4; the next hand-out finds them
    // equal and returns.
    lastMission_ = saveData.GetValue<int>(kLastMissionKey, -1);
    if (lastMission_ == currentMission_) {
        return;
    }
    // The first hand-out of a run reports the mission being played, once; the bag takes the new value at once,
    // without marking the save dirty, so that the next save carries it.
    lastMission_ = currentMission_;
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) {
        analytics->MissionStarted(currentMission_);
    }
    saveData.SetValue(kLastMissionKey, lastMission_);
}
