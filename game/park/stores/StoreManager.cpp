#include "game/park/stores/StoreManager.h"

#include "engine/scene/Engine.h"
#include "game/framework/stage/StageManager.h"
#include "game/park/customers/Customer.h"
#include "game/park/customers/CustomerQueueController.h"
#include "game/park/customers/CustomerStates.h"
#include "game/park/customers/CustomerTaskController.h"
#include "game/park/stores/StoreController.h"

void StoreManager::OnEnable()
{
    if (StageManager* stage = StageManager::Instance()) {
        stageLoaded_ = stage->OnStageLoaded().Connect([this](StageManager&) { CollectStores(); });
    }
}

void StoreManager::OnDisable()
{
    stageLoaded_.Reset();
}

void StoreManager::CollectStores()
{
    stores.clear();
    for (StoreController* store : GetEngine().FindObjectsOfType<StoreController>(true)) {
        stores.emplace_back(store);
    }
}

StoreController* StoreManager::FirstAvailable() const
{
    for (const eng::Ref<StoreController>& ref : stores) {
        if (StoreController* store = ref.Get(); store != nullptr && store->CanTakeCustomer()) {
            return store;
        }
    }
    return nullptr;
}

bool StoreManager::WillCustomerGoToStore()
{
    StoreController* store = FirstAvailable();
    if (store == nullptr) {
        return false;
    }
    return GetEngine().SharedRandom().Range(1, 100) > 100 - store->chanceToGoToStore;
}

bool StoreManager::AssignCustomerToStore(Customer& customer)
{
    StoreController* store = FirstAvailable();
    if (store == nullptr) {
        return false;
    }
    customer.RemoveTask();
    customer.RemoveHost();
    CustomerTaskController& task = *store->taskController.Get();
    customer.TryAssignTask(task);
    task.queueController->AddCustomer(customer);
    customer.SwitchState<CustomerQueueState>();
    return true;
}
