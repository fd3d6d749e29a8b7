/*
 * Decides whether the customer at hand gets a counter or waits. The owning store is looked up once
 * at creation, and its stock is checked on every attempt. Every call ends in a state switch, to
 * requesting service or to waiting.
 */
#include "game/park/stores/StoreTicketController.h"

#include "engine/scene/GameObject.h"
#include "game/park/customers/Customer.h"
#include "game/park/customers/CustomerStates.h"
#include "game/park/customers/HostController.h"
#include "game/park/stores/StoreController.h"

void StoreTicketController::OnCreate()
{
    TicketController::OnCreate();
    store_ = GetGameObject().GetComponentInParent<StoreController>(true);
}

void StoreTicketController::TryAssignCustomerToHost(Customer& customer)
{
    const StoreController* store = store_.Get();
    if (store != nullptr && !store->IsEmpty()) {
        for (const eng::Ref<HostController>& ref : hostControllers) {
            HostController* host = ref.Get();
            // A counter busy with someone else is skipped, but one already holding this very
            // customer stays eligible, so asking again does not send them back to waiting.
            if (host == nullptr || (host->HasGuest() && !host->IsHostsCurrentCustomer(customer))) {
                continue;
            }
            if (customer.TryAssignHost(*host)) {
                customer.SwitchState<CustomerRequestServiceState>();
                return;
            }
        }
    }
    // Reached without a store, without stock, or when no counter accepted.
    customer.SwitchState<CustomerWaitState>();
}
