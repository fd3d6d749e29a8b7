/*
 * Takes a rest room through its cycle of uses, dirt and cleaning. The door's signal starts a use,
 * a routine waits it out, and Release sends the visitor off, counts the use and frees the place;
 * the use that reaches the limit makes the room dirty. The cleaning area's signal then leads to
 * CleanToilet, which resets the count and lets the queue move. The clean flag and the count are
 * saved, while `inUse_` is not.
 */
#include "game/park/restrooms/ToiletController.h"

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "game/framework/save/SaveManager.h"
#include "game/framework/save/SavedEntityData.h"
#include "game/park/customers/Customer.h"
#include "game/park/customers/CustomerQueueController.h"
#include "game/park/customers/CustomerStates.h"
#include "game/park/restrooms/ToiletCleaningDetector.h"
#include "game/park/stores/CustomerDetector.h"
#include "game/park/stores/StoreStorageController.h"
#include "game/progression/unlocks/UnlockableController.h"

#include <algorithm>
#include <cmath>

void ToiletController::OnEnable()
{
    if (CustomerDetector* door = customerDetector.Get()) {
        detected_ = door->OnCustomerDetected().Connect([this] { TryStartToilet(); });
    }
    if (ToiletCleaningDetector* cleaning = cleaningDetector.Get()) {
        cleaned_ = cleaning->OnToiletCleaned().Connect([this] { CleanToilet(); });
    }
    if (UnlockableController* unlockable = Unlockable()) {
        costPaid_ = unlockable->OnCostPaid().Connect([](UnlockableController& sender) { sender.Unlock(); });
        unlocked_ = unlockable->OnUnlock().Connect([this](UnlockableController&) { ReportUnlocked(); });
    }
}

void ToiletController::OnDisable()
{
    detected_.Reset();
    cleaned_.Reset();
    costPaid_.Reset();
    unlocked_.Reset();
}

void ToiletController::OnStart()
{
    ShowDirty(!isClean_);
}

bool ToiletController::TakenBy(ParkCustomer& customer)
{
    return customer.TryAssignToilet(*this);
}

void ToiletController::SendIn(Customer& customer)
{
    customer.SwitchState<CustomerGoToToiletState>();
}

void ToiletController::TryStartToilet()
{
    const CustomerDetector* door = customerDetector.Get();
    Customer* visitor = CurrentCustomer();
    // The door may report someone other than the assigned customer, or report again during a use.
    // Without `inUse_` a second routine would start and count one visit twice.
    if (inUse_ || visitor == nullptr || door == nullptr || door->CurrentCustomer() != visitor) {
        return;
    }
    visitor->SwitchState<CustomerUsingToiletState>();
    inUse_ = true;
    StartRoutine(UseRoutine());
}

eng::Routine ToiletController::UseRoutine()
{
    float elapsed = 0.0f;
    while (elapsed < toiletTime) {
        co_await eng::NextFrame();
        elapsed += GetEngine().GetTime().DeltaTime();
    }
    Release();
}

void ToiletController::Release()
{
    inUse_ = false;
    if (Customer* visitor = CurrentCustomer()) {
        visitor->SwitchState<CustomerLeaveParkState>();
    }
    currentNumOfUses_ += 1.0f;
    // The count moves in whole steps, so the exact comparison works: with a limit of 5, the fifth
    // use goes from 4 to 5 and matches. The limit must therefore be a whole number of at least 1.
    if (currentNumOfUses_ == numOfUses) {
        NeedsMaintenance();
    }
    EntitySaveSystem::SaveManager::SetDirty(*this, false);
    // The place is freed last, when IsOpen already tells whether the room can serve another
    // customer.
    RemoveCustomer();
}

void ToiletController::NeedsMaintenance()
{
    isClean_ = false;
    ShowDirty(true);
    onToiletDirty_.Emit(*this);
}

void ToiletController::ShowDirty(bool dirty)
{
    if (eng::GameObject* marker = unavailable.Get()) {
        marker->SetActive(dirty);
    }
    if (ToiletCleaningDetector* cleaning = cleaningDetector.Get()) {
        cleaning->GetGameObject().SetActive(dirty);
    }
}

void ToiletController::CleanToilet()
{
    currentNumOfUses_ = 0.0f;
    isClean_ = true;
    ShowDirty(false);
    EntitySaveSystem::SaveManager::SetDirty(*this, false);
    // The queue is updated after the flag is set, since IsOpen answers false until then.
    if (CustomerQueueController* queue = queueController.Get()) {
        queue->UpdateQueue();
    }
}

void ToiletController::SaveState(EntitySaveSystem::SavedEntityData& saveData)
{
    saveData.SetValue(kIsCleanKey, isClean_);
    saveData.SetValue(kCurrentNumOfUsesKey, currentNumOfUses_);
}

void ToiletController::LoadSavedState(EntitySaveSystem::SavedEntityData& saveData)
{
    isClean_ = saveData.GetValue<bool>(kIsCleanKey, isClean_);
    if (MilestoneReached(kBathroomMilestone)) {
        const float saved = saveData.GetValue<float>(kCurrentNumOfUsesKey, currentNumOfUses_);
        // With a limit of 5, a saved 3.7 loads as 3 and a saved 8 as 5; NaN, infinity and negative
        // values leave the current count alone.
        if (std::isfinite(saved) && saved >= 0.0f) {
            // More uses than a room takes would never equal the limit again: such a room is dirty.
            currentNumOfUses_ = std::min(std::floor(saved), numOfUses);
        } else {
            eng::log::Warn("[ToiletController] {}: the saved uses ({}) are not a count; kept {}",
                           GetGameObject().Name(), saved, currentNumOfUses_);
        }
    } else {
        // With a limit of 5 this gives 4, whatever was saved, so the next use makes the room
        // dirty.
        currentNumOfUses_ = numOfUses - 1.0f;
    }
    // A full count outweighs a saved clean flag, and NeedsMaintenance emits the dirty signal even
    // while loading. Below the limit the saved flag decides, and only the look is updated.
    if (currentNumOfUses_ == numOfUses) {
        NeedsMaintenance();
    } else {
        ShowDirty(!isClean_);
    }
}
