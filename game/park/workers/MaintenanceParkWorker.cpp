/*
 * Holds the one ride a mechanic is assigned to and connects it to the fixing state. The ride is
 * kept until TryRemoveRide finds it gone, running again or burned down.
 */
#include "game/park/workers/MaintenanceParkWorker.h"

#include "game/park/rides/AttractionController.h"
#include "game/park/workers/WorkerStates.h"

bool MaintenanceParkWorker::TryAssignRide(AttractionController* ride)
{
    if (attractionController_.Get() != nullptr || ride == nullptr) {
        return false;
    }
    attractionController_ = ride;
    return true;
}

void MaintenanceParkWorker::TryRemoveRide()
{
    const AttractionController* ride = attractionController_.Get();
    // A ride that no longer exists passes this test as well, so the pose, the reference and the
    // state are still cleared.
    if (ride != nullptr && ride->IsBroken() && !ride->IsBurned()) {
        return;
    }
    SetAnimatorBool(kFixing, false);
    attractionController_.Reset();
    SwitchState<WorkerIdleState>();
}

void MaintenanceParkWorker::SendWorkerToDoTask()
{
    SwitchState<MaintenanceWorkerFixingState>();
}
