/*
 * Turns a step onto the area into a signal carrying no arguments; listeners ask the area for the
 * customer. An actor without a Customer component raises nothing.
 */
#include "game/park/stores/CustomerDetector.h"

#include "engine/scene/GameObject.h"
#include "game/park/customers/Customer.h"
#include "game/player/interaction/InteractionActor.h"

void CustomerDetector::OnInteractionBegin()
{
    InteractionController::OnInteractionBegin();
    InteractionActor* actor = CurrentActor();
    currentCustomer_ = actor != nullptr ? actor->GetGameObject().GetComponent<Customer>() : nullptr;
    if (!currentCustomer_) {
        return;
    }
    // Raised on the area itself, also when a per-actor instance saw the customer.
    auto* self = dynamic_cast<CustomerDetector*>(Main());
    CustomerDetector& area = self != nullptr ? *self : *this;
    // Stored before the signal, because StoreController::TryStartStore() reads it from the area
    // while the signal is being raised.
    area.currentCustomer_ = currentCustomer_;
    area.onCustomerDetected_.Emit();
    EndInteraction();
}
