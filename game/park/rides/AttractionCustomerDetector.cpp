/*
 * Filters arrivals at the ride's entrance: only a customer whose current state is walking to an
 * attraction raises the detection signal. If the customer belongs to this ride, it must then win
 * its own seat before the entering animation starts and the interaction ends. The ride is looked
 * up once at start and reused for each visit.
 */
#include "game/park/rides/AttractionCustomerDetector.h"

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "game/park/customers/Customer.h"
#include "game/park/customers/CustomerStates.h"
#include "game/park/rides/AttractionController.h"
#include "game/player/interaction/InteractionActor.h"

void AttractionCustomerDetector::OnStart()
{
    attraction_ = GetGameObject().GetComponentInParent<AttractionController>(true);
}

void AttractionCustomerDetector::OnInteractionBegin()
{
    InteractionController::OnInteractionBegin();
    InteractionActor* actor = CurrentActor();
    ParkCustomer* customer = actor != nullptr ? actor->GetGameObject().GetComponent<ParkCustomer>() : nullptr;
    currentCustomer_ = customer;
    if (customer == nullptr) {
        return;
    }
    if (dynamic_cast<CustomerGoToAttractionState*>(customer->Machine().CurrentState()) == nullptr) {
        interactionState = InteractionState::End;  // not on its way to a seat: the area is free again at once
        OnInteractionEnd();
        return;
    }
    onCustomerDetected_.Emit();
    AttractionController* ride = attraction_.Get();
    if (ride != nullptr && ride->IsCustomersAttraction(*customer)) {
        const int index = customer->SeatIndex();
        // The range test comes first, so a negative index never reaches the cast to an unsigned
        // type: with 4 seats, 0 to 3 go on to TryOccupySeat, while -1 and 4 stop here.
        if (index < 0 || index >= ride->MaxNumOfSeats() ||
            !ride->seats[static_cast<std::size_t>(index)].TryOccupySeat(*customer)) {
            return;  // the interaction stays open
        }
        if (auto* animator = customer->GetGameObject().GetComponentInChildren<eng::Animator>()) {
            animator->SetBool("Entering", true);
        }
    }
    EndInteraction();
}
