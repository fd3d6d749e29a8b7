/*
 * Matches waiting jobs with free workers, once a frame for each station. OnUpdate calls
 * SendWorkerToWork, which takes a target from the station's own list, gets a worker from
 * FindFreeWorker and offers it the target through a TryAssign call. The lists are filled by
 * CollectJobs or by signals from rest rooms and rides, so a job can wait there until someone is
 * free. CollectJobs runs again whenever a stage has loaded, which is why it has to stand being
 * repeated.
 */
#include "game/park/workers/WorkerStationController.h"

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/framework/stage/StageManager.h"
#include "game/park/restrooms/PukeController.h"
#include "game/park/restrooms/ToiletController.h"
#include "game/park/restrooms/ToiletManager.h"
#include "game/park/rides/AttractionController.h"
#include "game/park/stores/StoreController.h"
#include "game/park/stores/StoreStorageController.h"
#include "game/park/workers/CleaningWorker.h"
#include "game/park/workers/MaintenanceParkWorker.h"
#include "game/park/workers/StoreWorker.h"
#include "game/park/workers/Worker.h"
#include "game/progression/unlocks/UnlockableController.h"

#include <algorithm>

namespace {

// Compares addresses, so two references to one object count as the same entry. A reference whose
// object is gone yields null and matches nothing.
template <class T>
bool Listed(const std::vector<eng::Ref<T>>& list, const T& item)
{
    return std::any_of(list.begin(), list.end(), [&](const eng::Ref<T>& ref) { return ref.Get() == &item; });
}

}  // namespace

// The worker list is filled before StationCreated runs, so a station kind can rely on it there. A
// list authored in the scene is kept as it is; the search below the object happens only when that
// list is empty.
void WorkerStationController::OnCreate()
{
    unlockable_ = GetGameObject().GetComponent<UnlockableController>();
    if (workers.empty()) {
        for (Worker* worker : GetGameObject().GetComponentsInChildren<Worker>(true)) {
            workers.emplace_back(worker);
        }
    }
    StationCreated();
}

// Final, so station kinds add their own connections in StationEnabled. The stage connection
// belongs to the base and reaches each kind's CollectJobs through the virtual call.
void WorkerStationController::OnEnable()
{
    if (StageManager* stage = StageManager::Instance()) {
        stageLoaded_ = stage->OnStageLoaded().Connect([this](StageManager&) { CollectJobs(); });
    }
    StationEnabled();
}

void WorkerStationController::OnDisable()
{
    stageLoaded_.Reset();
    StationDisabled();
}

void WorkerStationController::StationEnabled()
{
    if (UnlockableController* unlockable = unlockable_.Get()) {
        costPaid_ = unlockable->OnCostPaid().Connect([](UnlockableController& paid) { paid.Unlock(); });
    }
}

void WorkerStationController::StationDisabled()
{
    costPaid_.Reset();
}

void WorkerStationController::OnUpdate()
{
    SendWorkerToWork();
}

// List order is the priority: an earlier worker is picked again whenever it is free, and later
// ones serve only while those before them are busy. Null references are skipped.
Worker* WorkerStationController::FindFreeWorker()
{
    for (const eng::Ref<Worker>& ref : workers) {
        if (Worker* worker = ref.Get(); worker != nullptr && worker->IsFree()) {
            return worker;
        }
    }
    return nullptr;
}

// Store station.

void StoreWorkerStationController::StationCreated()
{
    CollectJobs();
}

// Takes in every store found, locked or stocked ones too; SendWorkerToWork filters them when it
// hands out work. The Listed test keeps a store single when this runs at creation and again after
// a stage load.
void StoreWorkerStationController::CollectJobs()
{
    for (StoreController* store : GetEngine().FindObjectsOfType<StoreController>(true)) {
        if (!Listed(emptyStores_, *store)) {
            emptyStores_.emplace_back(store);
        }
    }
}

Worker* StoreWorkerStationController::FindFreeWorker()
{
    for (const eng::Ref<Worker>& ref : workers) {
        Worker* worker = ref.Get();
        if (worker == nullptr) {
            continue;
        }
        // The full store is let go before IsFree is asked, so the answer already reflects the
        // release. Workers behind the first free one are not looked at in this call and keep their
        // stores.
        if (auto* carrier = dynamic_cast<StoreWorker*>(worker)) {
            const StoreController* store = carrier->CurrentStoreController();
            const StoreStorageController* storage = store != nullptr ? store->StorageController() : nullptr;
            if (storage != nullptr && storage->IsFull()) {
                carrier->TryRemoveStore();
            }
        }
        if (worker->IsFree()) {
            return worker;
        }
    }
    return nullptr;
}

// Stores stay listed after a worker is sent, so each is offered again on later frames. With A
// locked, B and C open and one free worker, A is skipped and B is offered; for C the search runs
// again, and if it finds nobody the loop ends, since later stores would fare no better.
bool StoreWorkerStationController::SendWorkerToWork()
{
    for (const eng::Ref<StoreController>& ref : emptyStores_) {
        StoreController* store = ref.Get();
        if (store == nullptr || !store->Unlocked() || store->StorageController() == nullptr) {
            continue;
        }
        Worker* worker = FindFreeWorker();
        if (worker == nullptr) {
            break;
        }
        auto* carrier = dynamic_cast<StoreWorker*>(worker);
        // A worker that refuses the store is not sent off, and the search for the next store may
        // return it again.
        if (carrier != nullptr && carrier->TryAssignStore(store)) {
            carrier->SendWorkerToDoTask();
        }
    }
    return true;
}

void StoreWorkerStationController::Store_AddStoreToStation(StoreController& store)
{
    StoreStorageController* storage = store.StorageController();
    if (storage == nullptr) {
        return;
    }
    stockEmpty_.push_back(
        storage->OnStockEmpty().Connect([this](StoreStorageController& sender) { AddToEmptyStores(sender); }));
    if (!storage->HasStock() && !Listed(emptyStores_, store)) {
        emptyStores_.emplace_back(&store);
    }
}

// The signal comes from the storage, so the store is looked for on that object and then upward
// through its parents.
void StoreWorkerStationController::AddToEmptyStores(eng::Component& sender)
{
    StoreController* store = sender.GetGameObject().GetComponentInParent<StoreController>(true);
    if (store != nullptr && !Listed(emptyStores_, *store)) {
        emptyStores_.emplace_back(store);
    }
}

// Cleaning station.

void CleaningWorkerStationController::StationEnabled()
{
    CollectJobs();
}

// Destroying the scoped connections disconnects them. The rest rooms already listed stay, so their
// jobs are still waiting when the station is enabled again.
void CleaningWorkerStationController::StationDisabled()
{
    toiletDirty_.clear();
}

void CleaningWorkerStationController::CollectJobs()
{
    // Old connections go first: this runs on enable and again after a stage load, and without the
    // clear one rest room would be connected twice.
    toiletDirty_.clear();
    for (ToiletController* toilet : GetEngine().FindObjectsOfType<ToiletController>(true)) {
        toiletDirty_.push_back(toilet->OnToiletDirty().Connect([this](ToiletController& dirty) {
            AddToDirtyToilets(dirty);
        }));
    }
}

void CleaningWorkerStationController::AddToDirtyToilets(ToiletController& toilet)
{
    if (!Listed(dirtyToilets_, toilet)) {
        dirtyToilets_.emplace_back(&toilet);
    }
}

// Handles at most one cleaner a frame. A cleaner that already holds a job is sent to it before
// anything new is considered, so it cannot be given a second one here.
bool CleaningWorkerStationController::SendWorkerToWork()
{
    auto* cleaner = dynamic_cast<CleaningWorker*>(FindFreeWorker());
    if (cleaner == nullptr) {
        return true;
    }
    if (cleaner->HasJob()) {  // back idle with its job still to do
        cleaner->SendWorkerToDoTask();
        return true;
    }
    // Must come before front() is used below: it leaves only living, unlocked rest rooms, so the
    // assignment gets a valid pointer. One dropped here has to be added again to be served.
    std::erase_if(dirtyToilets_, [](const eng::Ref<ToiletController>& ref) {
        const ToiletController* toilet = ref.Get();
        return toilet == nullptr || !toilet->Unlocked();
    });
    ToiletManager* manager = ToiletManager::Instance();
    PukeController* mess = manager != nullptr ? manager->GetPuke() : nullptr;
    // A mess is considered only while no rest room is listed, even if the cleaner refuses the rest
    // room. Either job leaves its list only after the cleaner has accepted it, so a refusal loses
    // nothing.
    if (!dirtyToilets_.empty()) {
        if (cleaner->TryAssignToilet(dirtyToilets_.front().Get())) {
            dirtyToilets_.erase(dirtyToilets_.begin());
        }
    } else if (mess != nullptr && cleaner->TryAssignPuke(mess)) {
        manager->RemovePuke(*mess);
    }
    // The job starts on a later frame, when the worker is found idle holding it.
    return true;
}

// Maintenance station.

void MaintenanceWorkerStationController::StationEnabled()
{
    CollectJobs();
}

void MaintenanceWorkerStationController::StationDisabled()
{
    rideBroken_.clear();
}

void MaintenanceWorkerStationController::CollectJobs()
{
    rideBroken_.clear();
    for (AttractionController* ride : GetEngine().FindObjectsOfType<AttractionController>(true)) {
        rideBroken_.push_back(
            ride->OnAttractionBroken().Connect([this](AttractionController& broken) { AddBrokenAttraction(broken); }));
    }
}

// New breakdowns go to the end and SendWorkerToWork takes from the front, which gives the oldest
// first. A ride reported twice keeps its earlier place.
void MaintenanceWorkerStationController::AddBrokenAttraction(AttractionController& ride)
{
    if (!Listed(brokenAttractions_, ride)) {
        brokenAttractions_.emplace_back(&ride);
    }
}

bool MaintenanceWorkerStationController::SendWorkerToWork()
{
    // Runs before the empty test and front(), so the ride offered below is neither null nor
    // locked.
    std::erase_if(brokenAttractions_, [](const eng::Ref<AttractionController>& ref) {
        const AttractionController* ride = ref.Get();
        return ride == nullptr || !ride->Unlocked();
    });
    if (brokenAttractions_.empty()) {
        return true;
    }
    auto* mechanic = dynamic_cast<MaintenanceParkWorker*>(FindFreeWorker());
    if (mechanic == nullptr) {
        return true;
    }
    // The ride leaves the list only with a mechanic that took it: one still holding another ride is sent back to
    // that one, and the listed ride waits for the next free mechanic.
    if (mechanic->TryAssignRide(brokenAttractions_.front().Get())) {
        brokenAttractions_.erase(brokenAttractions_.begin());
    }
    mechanic->SendWorkerToDoTask();
    return true;
}
