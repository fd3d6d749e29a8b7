/*
 * Brings the head of a queue together with a counter; the customer's queue state calls in, and the
 * result is a switch to requesting service or to waiting.
 */
#include "game/park/customers/CustomerTaskController.h"

#include "engine/scene/GameObject.h"
#include "game/park/customers/Customer.h"
#include "game/park/customers/CustomerStates.h"
#include "game/park/customers/HostController.h"

void CustomerTaskController::TryAssignCustomerToHost(Customer& customer)
{
    for (const eng::Ref<HostController>& ref : hostControllers) {
        HostController* host = ref.Get();
        // A counter already holding this customer (a line brought back from the save) takes it again.
        if (host == nullptr ||
            (host->HasGuest() && !host->AllowBatchEntrance() && !host->IsHostsCurrentCustomer(customer))) {
            continue;
        }
        // A refusal is not final: the loop goes on to the next counter.
        if (customer.TryAssignHost(*host)) {
            customer.SwitchState<CustomerRequestServiceState>();
            return;
        }
    }
    customer.SwitchState<CustomerWaitState>();
}

void TicketController::OnCreate()
{
    // One authored counter is enough to keep the list as it is; nothing is merged in.
    if (!hostControllers.empty()) {
        return;
    }
    for (HostController* host : GetGameObject().GetComponentsInChildren<HostController>(true)) {
        hostControllers.emplace_back(host);
    }
}
