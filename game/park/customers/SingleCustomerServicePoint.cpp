/*
 * Keeps the one-customer slot of a service point and decides whether the point can take customers.
 * Availability depends on the unlockable found at creation and on room in a queue, while claiming
 * the slot looks at neither.
 */
#include "game/park/customers/SingleCustomerServicePoint.h"

#include "game/framework/save/SaveManager.h"
#include "game/park/customers/Customer.h"
#include "game/park/customers/CustomerQueueController.h"
#include "game/park/customers/CustomerTaskController.h"
#include "game/progression/unlocks/UnlockableController.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "game/services/analytics/CustomEventsID.h"

void SingleCustomerServicePoint::OnCreate()
{
    EntitySaveSystem::SaveManager::AddListener(*this);
    unlockable_ = GetGameObject().GetComponent<UnlockableController>();
    // The hook runs last, so a derived point can already use Unlockable() in it.
    OnServicePointCreate();
}

bool SingleCustomerServicePoint::Unlocked() const
{
    const UnlockableController* unlockable = unlockable_.Get();
    return unlockable != nullptr && unlockable->Unlocked();
}

bool SingleCustomerServicePoint::CanTakeCustomer() const
{
    const CustomerTaskController* task = ticketController.Get();
    // Room is judged by the task controller's queue, not by this point's own queueController;
    // without a task controller or queue the answer is no.
    const CustomerQueueController* queue = task != nullptr ? task->queueController.Get() : nullptr;
    return Unlocked() && queue != nullptr && !queue->IsQueueFull();
}

bool SingleCustomerServicePoint::TryAssignCustomer(Customer* c)
{
    // Claiming again for the current holder succeeds and changes nothing.
    if (c != nullptr && customer_.Get() == c) {
        return true;
    }
    if (c == nullptr || customer_.Get() != nullptr) {
        return false;
    }
    customer_ = c;
    return true;
}

void SingleCustomerServicePoint::ReportUnlocked() const
{
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) {
        const auto* id = GetGameObject().GetComponent<CustomEventsID>();
        analytics->UnlockCustomEvent(id != nullptr ? id->ID() : GetGameObject().Name());
    }
}
