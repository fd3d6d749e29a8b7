/*
 * Keeps up to one rest room and one mess as separate jobs and turns them into state changes.
 * SendWorkerToDoTask starts the matching cleaning state, and those states call the TryRemove
 * methods on exit to let go of the job.
 */
#include "game/park/workers/CleaningWorker.h"

#include "game/park/restrooms/PukeController.h"
#include "game/park/restrooms/ToiletController.h"
#include "game/park/workers/WorkerStates.h"

void CleaningWorker::WorkerCreated()
{
    // The mop starts hidden; Cleaning shows it when work begins.
    if (eng::GameObject* model = mop.Get()) {
        model->SetActive(false);
    }
}

bool CleaningWorker::TryAssignToilet(ToiletController* toilet)
{
    // Only the rest room slot is checked, so a worker that holds a mess can still take a rest
    // room.
    if (currentToilet_.Get() != nullptr || toilet == nullptr) {
        return false;
    }
    currentToilet_ = toilet;
    return true;
}

bool CleaningWorker::TryAssignPuke(PukeController* puke)
{
    if (currentPuke_.Get() != nullptr || puke == nullptr) {
        return false;
    }
    currentPuke_ = puke;
    return true;
}

void CleaningWorker::TryRemoveToilet()
{
    const ToiletController* toilet = currentToilet_.Get();
    if (toilet == nullptr) {
        currentToilet_.Reset();  // gone with its object: nothing is left to clean
        return;
    }
    // The cleaning state may be left before the work is done; keeping a dirty rest room lets the
    // worker be sent to it again.
    if (!toilet->IsClean()) {
        return;
    }
    SwitchState<WorkerIdleState>();
    currentToilet_.Reset();
}

void CleaningWorker::TryRemovePuke()
{
    // Without a mess the current state is left alone and no switch to idle is requested.
    if (currentPuke_.Get() == nullptr) {
        return;
    }
    currentPuke_.Reset();
    SwitchState<WorkerIdleState>();
}

void CleaningWorker::SendWorkerToDoTask()
{
    // The rest room goes first when both jobs are held, and with neither the state does not
    // change.
    if (currentToilet_.Get() != nullptr) {
        SwitchState<CleaningWorkerCleaningToiletState>();
    } else if (currentPuke_.Get() != nullptr) {
        SwitchState<CleaningWorkerCleaningPukeState>();
    }
}

void CleaningWorker::Cleaning(bool isCleaning)
{
    SetAnimatorBool(kCleaning, isCleaning);
    if (eng::GameObject* model = mop.Get()) {
        model->SetActive(isCleaning);
    }
}
