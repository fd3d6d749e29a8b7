/*
 * Hands a counter's customer to its service point and rebuilds the counter's line from a save. A
 * hand-over has to pass the point's own checks before the customer leaves the queue and is sent
 * in, so a refusal leaves the line as it was.
 */
#include "game/park/customers/SingleCustomerHostController.h"

#include "engine/scene/GameObject.h"
#include "game/park/customers/Customer.h"
#include "game/park/customers/CustomerQueueController.h"
#include "game/park/customers/CustomerStates.h"
#include "game/park/customers/CustomerTaskController.h"
#include "game/park/customers/SingleCustomerServicePoint.h"

bool SingleCustomerHostController::TryAssignTask(Customer& customer)
{
    SingleCustomerServicePoint* point = ServicePoint();
    auto* park = dynamic_cast<ParkCustomer*>(&customer);
    if (point == nullptr || park == nullptr) {
        return false;
    }
    // A customer the point already holds gets past the open and free checks, so a repeated
    // hand-over still goes through while the point is occupied by that same customer.
    const bool fresh = point->IsOpen() && !point->IsOccupied();
    const bool already = point->CurrentCustomer() == &customer;
    if (!(fresh || already) || !point->TakenBy(*park) || !point->TryAssignCustomer(&customer)) {
        return false;
    }
    if (CustomerQueueController* queue = point->QueueController()) {
        queue->RemoveCustomer(customer);
    }
    point->SendIn(customer);
    return true;
}

void SingleCustomerHostController::LoadCustomers()
{
    CustomerQueueController* queue = queueController.Get();
    auto* task = GetGameObject().GetComponentInParent<CustomerTaskController>(true);
    for (int i = 0; i < NumOfCustomers() && queue != nullptr && task != nullptr; ++i) {
        Customer* customer = SpawnAtSlot(i);
        // A failed spawn ends the restore; the customers placed at earlier slots stay.
        if (customer == nullptr) {
            break;
        }
        customer->TryAssignTask(*task);
        queue->AddCustomer(*customer);
        customer->SwitchState<CustomerQueueState>();
    }
}
