/*
 * Serves one customer at a time from a limited stock. A detected customer or added stock leads to
 * TryStartStore(), which starts a timed routine once its conditions hold; Release() then sends the
 * customer off, takes the stock and frees the place. The isServing_ flag spans the routine and
 * keeps a second one from starting.
 */
#include "game/park/stores/StoreController.h"

#include "engine/scene/Engine.h"
#include "game/framework/save/SaveManager.h"
#include "game/park/customers/Customer.h"
#include "game/park/customers/CustomerQueueController.h"
#include "game/park/customers/CustomerStates.h"
#include "game/park/stores/CustomerDetector.h"
#include "game/park/stores/StoreStorageController.h"
#include "game/progression/unlocks/UnlockableController.h"

void StoreController::OnServicePointCreate()
{
    storageController_ = GetGameObject().GetComponentInChildren<StoreStorageController>(true);
}

void StoreController::OnEnable()
{
    if (CustomerDetector* detector = customerDetector.Get()) {
        detected_ = detector->OnCustomerDetected().Connect([this] { TryStartStore(); });
    }
    if (StoreStorageController* storage = storageController_.Get()) {
        stockAdded_ = storage->OnStockAdded().Connect([this] {
            // The queue is updated before the attempt to serve, so the attempt sees whatever
            // customer the update leaves in place.
            if (CustomerQueueController* queue = queueController.Get()) {
                queue->UpdateQueue();
            }
            TryStartStore();
        });
    }
    if (UnlockableController* unlockable = Unlockable()) {
        // Paying the full cost opens the store at once, with no further step by the player.
        costPaid_ = unlockable->OnCostPaid().Connect([](UnlockableController& sender) { sender.Unlock(); });
    }
}

void StoreController::OnDisable()
{
    detected_.Reset();
    stockAdded_.Reset();
    costPaid_.Reset();
}

void StoreController::OnStart()
{
    // A store already unlocked announces itself now; a locked one waits for the unlock signal.
    // OnDisable() does not drop that connection, so it outlasts a disable.
    if (Unlocked()) {
        addStoreToStation_.Emit(*this);
    } else if (UnlockableController* unlockable = Unlockable()) {
        unlocked_ = unlockable->OnUnlock().Connect([this](UnlockableController&) {
            addStoreToStation_.Emit(*this);
            ReportUnlocked();
        });
    }
    if (eng::GameObject* marker = unavailable.Get()) {
        const StoreStorageController* storage = storageController_.Get();
        marker->SetActive(storage != nullptr && storage->HasStock());
    }
}

bool StoreController::IsEmpty() const
{
    const StoreStorageController* storage = storageController_.Get();
    return storage == nullptr || !storage->HasStock();
}

bool StoreController::TakenBy(ParkCustomer& customer)
{
    return customer.TryAssignStore(*this);
}

void StoreController::SendIn(Customer& customer)
{
    customer.SwitchState<CustomerWaitingForFoodState>();
}

void StoreController::TryStartStore()
{
    const CustomerDetector* detector = customerDetector.Get();
    const StoreStorageController* storage = storageController_.Get();
    // The customer at the spot must be the one assigned to this store; another customer stepping
    // in does not start the service.
    if (isServing_ || CurrentCustomer() == nullptr || detector == nullptr ||
        detector->CurrentCustomer() != CurrentCustomer() || storage == nullptr || !storage->HasStock()) {
        return;
    }
    // Set before the routine starts, so a further detection or delivery during the service returns
    // above.
    isServing_ = true;
    StartRoutine(ServeRoutine());
}

eng::Routine StoreController::ServeRoutine()
{
    float elapsed = 0.0f;
    // Counts frame time, so a service ends on the first frame at or past storeTime: at 0.5 seconds
    // a frame, 2 seconds take four frames. A storeTime of 0 does not wait.
    while (elapsed < storeTime) {
        co_await eng::NextFrame();
        elapsed += GetEngine().GetTime().DeltaTime();
    }
    Release();
}

void StoreController::Release()
{
    // Cleared before the customer check, so a customer who vanished during the service does not
    // leave the store blocked.
    isServing_ = false;
    // Kept in a local because the queue still needs the customer after RemoveCustomer().
    Customer* served = CurrentCustomer();
    if (served == nullptr) {
        return;
    }
    served->SwitchState<CustomerLeaveParkState>();
    if (auto* park = dynamic_cast<ParkCustomer*>(served)) {
        park->RemoveHungryEvents(*this);
    }
    if (StoreStorageController* storage = storageController_.Get()) {
        storage->RemoveFromStorage(1.0f);
    }
    RemoveCustomer();
    if (CustomerQueueController* queue = queueController.Get()) {
        queue->RemoveCustomer(*served);
    }
    EntitySaveSystem::SaveManager::SetDirty(*this, false);
}
