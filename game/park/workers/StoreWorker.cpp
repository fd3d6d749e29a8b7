/*
 * Ties a worker to one empty store and starts its supply run. The gather and refill states do the
 * carrying and call TryRemoveStore to finish.
 */
#include "game/park/workers/StoreWorker.h"

#include "game/park/stores/StoreController.h"
#include "game/park/stores/StoreStorageController.h"
#include "game/park/workers/WorkerStates.h"

bool StoreWorker::TryAssignStore(StoreController* store)
{
    if (currentStoreController_.Get() != nullptr || store == nullptr || !store->IsEmpty()) {
        return false;
    }
    currentStoreController_ = store;
    return true;
}

void StoreWorker::TryRemoveStore()
{
    const StoreController* store = currentStoreController_.Get();
    const StoreStorageController* storage = store != nullptr ? store->StorageController() : nullptr;
    // A missing store or storage also returns here without a switch to idle, so callers have to
    // request that themselves.
    if (storage == nullptr || !storage->HasStock()) {
        return;
    }
    currentStoreController_.Reset();
    SwitchState<WorkerIdleState>();
}

void StoreWorker::SendWorkerToDoTask()
{
    SwitchState<StoreWorkerGatherState>();
}
