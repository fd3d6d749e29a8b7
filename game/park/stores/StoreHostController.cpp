#include "game/park/stores/StoreHostController.h"

#include "engine/scene/GameObject.h"
#include "game/park/customers/Customer.h"
#include "game/park/customers/CustomerQueueController.h"
#include "game/park/customers/CustomerStates.h"
#include "game/park/customers/CustomerTaskController.h"
#include "game/park/stores/StoreController.h"

bool StoreHostController::TryAssignTask(Customer& customer)
{
    StoreController* store = GetGameObject().GetComponentInParent<StoreController>(true);
    auto* park = dynamic_cast<ParkCustomer*>(&customer);
    if (store == nullptr || park == nullptr) {
        return false;
    }
    const bool fresh = !store->IsEmpty() && !store->IsOccupied();
    const bool already = store->IsCustomersStore(customer);
    if (!(fresh || already) || !park->TryAssignStore(*store) || !store->TryAssignCustomer(&customer)) {
        return false;
    }
    if (CustomerQueueController* queue = store->QueueController()) {
        queue->RemoveCustomer(customer);
    }
    customer.SwitchState<CustomerWaitingForFoodState>();
    return true;
}

void StoreHostController::LoadCustomers()
{
    CustomerQueueController* queue = queueController.Get();
    auto* task = GetGameObject().GetComponentInParent<CustomerTaskController>(true);
    for (int i = 0; i < NumOfCustomers() && queue != nullptr && task != nullptr; ++i) {
        Customer* customer = SpawnAtSlot(i);
        if (customer == nullptr) {
            break;
        }
        customer->TryAssignTask(*task);
        queue->AddCustomer(*customer);
        customer->SwitchState<CustomerQueueState>();
    }
}
