/*
 * Collects the scene's stores on each stage load and picks one for a customer.
 * WillCustomerGoToStore decides and AssignCustomerToStore acts, but both search the list afresh: a
 * passed roll reserves no place, so the assignment can still fail. Stores are held as refs and
 * checked for null at each use.
 */
#include "game/park/stores/StoreManager.h"

#include "engine/scene/Engine.h"
#include "game/framework/stage/StageManager.h"
#include "game/park/customers/Customer.h"
#include "game/park/customers/CustomerQueueController.h"
#include "game/park/customers/CustomerStates.h"
#include "game/park/customers/CustomerTaskController.h"
#include "game/park/stores/StoreController.h"
#include "game/park/stores/StoreSupplierController.h"

bool RollChance(float chancePercent)
{
    // 1..100 both included: with 1..99 a chance of 1 % would never pass and every other one fall a little short.
    const int roll = eng::Engine::Current()->SharedRandom().Range(1, 101);
    // With a chance of 30 the rolls 71 to 100 pass, 30 of 100; with 0 none pass, with 100 all do.
    return static_cast<float>(roll) > 100.0f - chancePercent;
}

void StoreManager::OnEnable()
{
    if (StageManager* stage = StageManager::Instance()) {
        stageLoaded_ = stage->OnStageLoaded().Connect([this](StageManager&) { CollectStores(); });
    }
}

void StoreManager::OnDisable()
{
    // Drops the handler, which captures this; the lists keep what was last collected.
    stageLoaded_.Reset();
}

void StoreManager::CollectStores()
{
    // Without the clear a second stage load would list the stores twice.
    stores.clear();
    for (StoreController* store : GetEngine().FindObjectsOfType<StoreController>(true)) {
        stores.emplace_back(store);
    }
    supplierController = GetEngine().FindObjectOfType<StoreSupplierController>(true);
}

StoreController* StoreManager::GetAvailableStore() const
{
    for (const eng::Ref<StoreController>& ref : stores) {
        if (StoreController* store = ref.Get(); store != nullptr && store->CanTakeCustomer()) {
            return store;
        }
    }
    return nullptr;
}

StoreController* StoreManager::FindEmptyStore() const
{
    for (const eng::Ref<StoreController>& ref : stores) {
        if (StoreController* store = ref.Get(); store != nullptr && store->Unlocked() && store->IsEmpty()) {
            return store;
        }
    }
    return nullptr;
}

bool StoreManager::WillCustomerGoToStore()
{
    // The roll comes second, so no shared random number is drawn when no store has room.
    return GetAvailableStore() != nullptr && RollChance(chanceToGoToStore);
}

bool StoreManager::AssignCustomerToStore(Customer& customer)
{
    StoreController* store = GetAvailableStore();
    // The line can still refuse the customer, who then keeps the state it was in.
    if (store == nullptr || !store->TakeIntoLine(customer)) {
        return false;
    }
    if (auto* park = dynamic_cast<ParkCustomer*>(&customer)) {
        park->AssignHungryEvents(*store);
    }
    // The customer switches to queueing after it has its place in line.
    customer.SwitchState<CustomerQueueState>();
    return true;
}
