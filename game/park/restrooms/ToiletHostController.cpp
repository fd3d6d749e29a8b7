#include "game/park/restrooms/ToiletHostController.h"

#include "engine/scene/GameObject.h"
#include "game/park/customers/Customer.h"
#include "game/park/customers/CustomerQueueController.h"
#include "game/park/customers/CustomerStates.h"
#include "game/park/customers/CustomerTaskController.h"
#include "game/park/restrooms/ToiletController.h"

bool ToiletHostController::TryAssignTask(Customer& customer)
{
    ToiletController* toilet = GetGameObject().GetComponentInParent<ToiletController>(true);
    auto* park = dynamic_cast<ParkCustomer*>(&customer);
    if (toilet == nullptr || park == nullptr) {
        return false;
    }
    const bool fresh = toilet->IsClean() && !toilet->IsOccupied();
    const bool already = toilet->IsCustomersToilet(customer);
    if (!(fresh || already) || !park->TryAssignToilet(*toilet) || !toilet->TryAssignCustomer(&customer)) {
        return false;
    }
    if (CustomerQueueController* queue = toilet->QueueController()) {
        queue->RemoveCustomer(customer);
    }
    customer.SwitchState<CustomerGoToToiletState>();
    return true;
}

void ToiletHostController::LoadCustomers()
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
