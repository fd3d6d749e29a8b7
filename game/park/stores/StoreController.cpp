#include "game/park/stores/StoreController.h"

#include "engine/scene/GameObject.h"
#include "game/park/customers/CustomerQueueController.h"
#include "game/park/customers/CustomerTaskController.h"
#include "game/progression/unlocks/UnlockableController.h"

bool StoreController::Unlocked() const
{
    const auto* unlockable = GetGameObject().GetComponent<UnlockableController>();
    return unlockable != nullptr && unlockable->Unlocked();
}

bool StoreController::CanTakeCustomer() const
{
    const CustomerTaskController* task = taskController.Get();
    const CustomerQueueController* queue = task != nullptr ? task->queueController.Get() : nullptr;
    return Unlocked() && queue != nullptr && !queue->IsQueueFull();
}
