/*
 * Holds at most one customer per table and signals when that customer leaves. The unlock state is
 * read from a component on the same object, found at start; until then Unlocked() is false.
 */
#include "game/park/spa/BaseSpaServiceController.h"

#include "engine/scene/GameObject.h"
#include "game/framework/save/SaveManager.h"
#include "game/park/customers/Customer.h"
#include "game/progression/unlocks/UnlockableController.h"

void BaseSpaServiceController::OnCreate()
{
    EntitySaveSystem::SaveManager::AddListener(*this);
}

void BaseSpaServiceController::OnStart()
{
    unlockable_ = GetGameObject().GetComponent<UnlockableController>();
}

bool BaseSpaServiceController::Unlocked() const
{
    const UnlockableController* unlockable = unlockable_.Get();
    return unlockable != nullptr && unlockable->Unlocked();
}

void BaseSpaServiceController::AssignCustomer(Customer& customer)
{
    // A second customer is ignored without notice.
    if (!customer_) {
        customer_ = &customer;
    }
}

void BaseSpaServiceController::OnCustomerLeave()
{
    // Freed before the signal, so a listener can already assign the next customer.
    RemoveCustomer();
    onCustomerLeave_.Emit();
}
