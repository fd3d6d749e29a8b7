#include "game/park/stores/StoreController.h"

#include "engine/scene/Engine.h"
#include "game/framework/save/SaveManager.h"
#include "game/park/customers/Customer.h"
#include "game/park/customers/CustomerQueueController.h"
#include "game/park/customers/CustomerStates.h"
#include "game/park/customers/CustomerTaskController.h"
#include "game/park/stores/CustomerDetector.h"
#include "game/park/stores/StoreStorageController.h"
#include "game/progression/unlocks/UnlockableController.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "game/services/analytics/CustomEventsID.h"

void StoreController::OnCreate()
{
    EntitySaveSystem::SaveManager::AddListener(*this);
    storageController_ = GetGameObject().GetComponentInChildren<StoreStorageController>(true);
    unlockable_ = GetGameObject().GetComponent<UnlockableController>();
}

void StoreController::OnEnable()
{
    if (CustomerDetector* detector = customerDetector.Get()) {
        detected_ = detector->OnCustomerDetected().Connect([this] { TryStartStore(); });
    }
    if (StoreStorageController* storage = storageController_.Get()) {
        stockAdded_ = storage->OnStockAdded().Connect([this] {
            if (CustomerQueueController* queue = queueController.Get()) {
                queue->UpdateQueue();
            }
            TryStartStore();
        });
    }
    if (UnlockableController* unlockable = unlockable_.Get()) {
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
    if (Unlocked()) {
        addStoreToStation_.Emit(*this);
    } else if (UnlockableController* unlockable = unlockable_.Get()) {
        unlocked_ = unlockable->OnUnlock().Connect([this](UnlockableController&) {
            addStoreToStation_.Emit(*this);
            if (AnalyticsManager* analytics = AnalyticsManager::Instance()) {
                const auto* id = GetGameObject().GetComponent<CustomEventsID>();
                analytics->UnlockCustomEvent(id != nullptr ? id->ID() : GetGameObject().Name());
            }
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

bool StoreController::Unlocked() const
{
    const UnlockableController* unlockable = unlockable_.Get();
    return unlockable != nullptr && unlockable->Unlocked();
}

bool StoreController::CanTakeCustomer() const
{
    const CustomerTaskController* task = ticketController.Get();
    const CustomerQueueController* queue = task != nullptr ? task->queueController.Get() : nullptr;
    return Unlocked() && queue != nullptr && !queue->IsQueueFull();
}

bool StoreController::TryAssignCustomer(Customer* c)
{
    if (c != nullptr && customer_.Get() == c) {
        return true;
    }
    if (c == nullptr || customer_.Get() != nullptr) {
        return false;
    }
    customer_ = c;
    return true;
}

void StoreController::TryStartStore()
{
    const CustomerDetector* detector = customerDetector.Get();
    const StoreStorageController* storage = storageController_.Get();
    if (isServing_ || customer_.Get() == nullptr || detector == nullptr ||
        detector->CurrentCustomer() != customer_.Get() || storage == nullptr || !storage->HasStock()) {
        return;
    }
    isServing_ = true;
    StartRoutine(ServeRoutine());
}

eng::Routine StoreController::ServeRoutine()
{
    float elapsed = 0.0f;
    while (elapsed < storeTime) {
        co_await eng::NextFrame();
        elapsed += GetEngine().GetTime().DeltaTime();
    }
    Release();
}

void StoreController::Release()
{
    isServing_ = false;
    Customer* served = customer_.Get();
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
    customer_.Reset();
    if (CustomerQueueController* queue = queueController.Get()) {
        queue->RemoveCustomer(*served);
    }
    EntitySaveSystem::SaveManager::SetDirty(*this, false);
}
