/*
 * Drives what workers do: each state picks a destination on entry, walks there in its updates and
 * asks for the next state when its job is done or gone. The states share the worker and walking
 * helpers of WorkerBaseState. Store workers alternate between gathering and refilling, while
 * cleaners and mechanics have one state per job. Jobs are held by the worker, not by the state, so
 * updates check them again before use, and the cleaning and fixing states release them on exit.
 */
#include "game/park/workers/WorkerStates.h"

#include "engine/scene/GameObject.h"
#include "game/park/restrooms/PukeController.h"
#include "game/park/restrooms/ToiletCleaningDetector.h"
#include "game/park/restrooms/ToiletController.h"
#include "game/park/rides/AttractionController.h"
#include "game/park/stores/StoreController.h"
#include "game/park/stores/StoreManager.h"
#include "game/park/stores/StoreStorageController.h"
#include "game/park/stores/StoreSupplierController.h"
#include "game/park/workers/CleaningWorker.h"
#include "game/park/workers/MaintenanceParkWorker.h"
#include "game/park/workers/StoreWorker.h"
#include "game/park/workers/Worker.h"
#include "game/park/workers/WorkerStationController.h"
#include "game/player/carrying/ResourceStackController.h"
#include "game/player/navigation/PathManager.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace {

// The direction a worker turns to once it stands at its idle spot.
const glm::vec3 kIdleFacing(0.0f, 0.0f, -1.0f);

/// Where a worker stands for an area: its marked spot, else the area itself.
glm::vec3 SpotOf(const eng::GameObject* spot, const eng::Component& area)
{
    return spot != nullptr ? spot->GetTransform().Position() : area.GetTransform().Position();
}

StoreStorageController* StorageOf(const StoreWorker* worker)
{
    // Null at any step, from worker to store to storage, gives null, so callers need just one
    // check.
    const StoreController* store = worker != nullptr ? worker->CurrentStoreController() : nullptr;
    return store != nullptr ? store->StorageController() : nullptr;
}

}  // namespace

void WorkerBaseState::StateCreated()
{
    // Looked up once when the state is created; the states of each worker kind cast this base
    // reference to their own type.
    worker = GetGameObject().GetComponent<Worker>();
    agent = GetGameObject().GetComponent<eng::nav::NavMeshAgent>();
}

void WorkerBaseState::ExitState()
{
    // Replaces the look direction this state has set with a zero vector, so it is not carried into
    // the next state. Overrides of ExitState call this after their own work.
    Face(glm::vec3(0.0f));
}

bool WorkerBaseState::Reached(const glm::vec3& target, float distance) const
{
    // The walker's own test is preferred; without a walker, the straight-line distance decides.
    if (const AICharacterController* walker = character.Get()) {
        return walker->HasReached(target, distance);
    }
    return glm::distance(GetTransform().Position(), target) <= distance;
}

void WorkerBaseState::WalkTo(const glm::vec3& target, const eng::Transform* face)
{
    AICharacterController* walker = character.Get();
    if (walker == nullptr) {
        return;
    }
    walker->SetDestination(target);
    // A null `face` is handed on as well, not skipped.
    walker->LookAt(face);
}

void WorkerBaseState::Face(const glm::vec3& look)
{
    if (AICharacterController* walker = character.Get()) {
        walker->LookAt(look);
    }
}

void WorkerIdleState::EnterState()
{
    if (const Worker* self = worker.Get()) {
        // Read on every entry, so the worker returns to the spot it was created at, wherever its
        // last job took it.
        destination = self->WorkerIdlePosition();
    }
}

void WorkerIdleState::UpdateState()
{
    // Tested on every update, so a worker pushed off its spot walks back to it.
    if (Reached(destination)) {
        Face(kIdleFacing);
        return;
    }
    const Worker* self = worker.Get();
    const WorkerStationController* station = self != nullptr ? self->StationController() : nullptr;
    // On its way back the worker looks towards its station, if it has one.
    WalkTo(destination, station != nullptr ? &station->GetTransform() : nullptr);
}

StoreWorker* StoreWorkerBaseState::storeWorker() const
{
    // Gives null for any other kind of worker, and the store states then do nothing.
    return dynamic_cast<StoreWorker*>(worker.Get());
}

void StoreWorkerGatherState::EnterState()
{
    const StoreManager* stores = StoreManager::Instance();
    // The walking target is fixed on entry; updates look the supplier up again only to know what
    // to face.
    if (const StoreSupplierController* supplier = stores != nullptr ? stores->SupplierController() : nullptr) {
        destination = SpotOf(supplier->TriggerTransform(), *supplier);
    }
}

void StoreWorkerGatherState::UpdateState()
{
    StoreWorker* self = storeWorker();
    if (self == nullptr) {
        return;
    }
    const StoreStorageController* storage = StorageOf(self);
    if (storage == nullptr) {  // its store has gone: nothing to carry for
        self->TryRemoveStore();
        // TryRemoveStore returns early when there is no storage, so idle has to be requested here.
        self->SwitchState<WorkerIdleState>();
        return;
    }
    if (storage->IsFull()) {  // filled meanwhile by someone else
        self->TryRemoveStore();
        return;
    }
    const ResourceStackController* stack = self->StackController();
    // The worker stays at the supplier until not even one more item fits. With a stack size of 3
    // it leaves with 3 items, not with 1 or 2.
    if (stack == nullptr || !stack->CanFit(1)) {
        self->SwitchState<StoreWorkerRefillStoreState>();
        return;
    }
    const StoreManager* stores = StoreManager::Instance();
    const StoreSupplierController* supplier = stores != nullptr ? stores->SupplierController() : nullptr;
    const eng::GameObject* spot = supplier != nullptr ? supplier->TriggerTransform() : nullptr;
    WalkTo(destination, spot != nullptr ? &spot->GetTransform() : nullptr);
}

void StoreWorkerRefillStoreState::EnterState()
{
    // Goes to the storage's marked spot, or to the storage itself when none is marked.
    if (const StoreStorageController* storage = StorageOf(storeWorker())) {
        destination = SpotOf(storage->TriggerTransform(), *storage);
    }
}

void StoreWorkerRefillStoreState::UpdateState()
{
    StoreWorker* self = storeWorker();
    if (self == nullptr) {
        return;
    }
    const StoreStorageController* storage = StorageOf(self);
    // The store can vanish during the walk, and the worker then goes idle with whatever it still
    // carries.
    if (storage == nullptr) {
        self->SwitchState<WorkerIdleState>();
        return;
    }
    // Stock and stack are looked at only after arrival, so the worker finishes its walk even if
    // the storage fills up meanwhile.
    if (!Reached(destination)) {
        WalkTo(destination);
        return;
    }
    const ResourceStackController* stack = self->StackController();
    const bool empty = stack == nullptr || stack->IsEmpty();
    // A full storage takes nothing more: what is left on the stack stays with the worker for its next run.
    if (storage->IsFull()) {
        self->TryRemoveStore();
        return;
    }
    // With items left and room in the storage, the worker stays where it is. Only an empty stack
    // sends it back to the supplier.
    if (empty) {
        self->SwitchState<StoreWorkerGatherState>();
    }
}

CleaningWorker* CleaningWorkerBaseState::cleaningWorker() const
{
    // Gives null for a worker that is not a cleaner, which turns the cleaning states into no-ops.
    return dynamic_cast<CleaningWorker*>(worker.Get());
}

void CleaningWorkerCleaningPukeState::EnterState()
{
    const CleaningWorker* self = cleaningWorker();
    if (const PukeController* mess = self != nullptr ? self->CurrentPuke() : nullptr) {
        // The target is the mess's content object when it has one, else the mess itself.
        destination = SpotOf(mess->Content(), *mess);
    }
}

void CleaningWorkerCleaningPukeState::UpdateState()
{
    CleaningWorker* self = cleaningWorker();
    if (self == nullptr) {
        return;
    }
    // The end of the mess ends the job. This state does no cleaning itself: it brings the worker
    // there and keeps it standing until the mess is gone.
    if (self->CurrentPuke() == nullptr) {
        self->SwitchState<WorkerIdleState>();
        return;
    }
    if (!Reached(destination)) {
        WalkTo(destination);
    }
}

void CleaningWorkerCleaningPukeState::ExitState()
{
    if (CleaningWorker* self = cleaningWorker()) {
        // Unlike a dirty rest room, a mess that still lies is dropped when the state is left, so
        // it has to be assigned again.
        self->TryRemovePuke();
    }
    WorkerBaseState::ExitState();
}

void CleaningWorkerCleaningToiletState::EnterState()
{
    const CleaningWorker* self = cleaningWorker();
    const ToiletController* toilet = self != nullptr ? self->CurrentToiletController() : nullptr;
    // Without a cleaning area the destination is not updated.
    if (const ToiletCleaningDetector* area = toilet != nullptr ? toilet->GetToiletCleaningDetector() : nullptr) {
        destination = area->GetTransform().Position();
    }
}

void CleaningWorkerCleaningToiletState::UpdateState()
{
    CleaningWorker* self = cleaningWorker();
    if (self == nullptr) {
        return;
    }
    const ToiletController* toilet = self->CurrentToiletController();
    // Checked before walking, so a rest room cleaned by someone else in the meantime stops the
    // trip.
    if (toilet == nullptr || toilet->IsClean()) {
        self->SwitchState<WorkerIdleState>();
        return;
    }
    if (!Reached(destination)) {
        WalkTo(destination);
        return;
    }
    const ToiletCleaningDetector* area = toilet->GetToiletCleaningDetector();
    // After arrival the area's interaction has to be running; if it is not, the worker does not
    // wait here.
    if (area == nullptr || !area->IsInteracting()) {
        self->SwitchState<WorkerIdleState>();  // keeps the rest room: its station sends it again
    }
}

void CleaningWorkerCleaningToiletState::ExitState()
{
    if (CleaningWorker* self = cleaningWorker()) {
        // Forgets the rest room only if it is clean, so a worker that leaves early keeps its job.
        self->TryRemoveToilet();
    }
    WorkerBaseState::ExitState();
}

MaintenanceParkWorker* MaintenanceWorkerBaseState::maintenanceParkWorker() const
{
    // Gives null for a worker that is not a mechanic.
    return dynamic_cast<MaintenanceParkWorker*>(worker.Get());
}

namespace {

/// The spot a mechanic works from at `ride`.
glm::vec3 RepairSpotOf(const AttractionController& ride)
{
    // The marked repair area is preferred, with the ride's own position as the fallback.
    const eng::GameObject* spot = ride.FixingAreaTransform();
    return spot != nullptr ? spot->GetTransform().Position() : ride.GetTransform().Position();
}

}  // namespace

void MaintenanceWorkerFixingState::EnterState()
{
    // Path and index are members, so a new trip clears what an earlier one left behind.
    pathIndex = 0;
    path.clear();
    const MaintenanceParkWorker* self = maintenanceParkWorker();
    const AttractionController* ride = self != nullptr ? self->Attraction() : nullptr;
    if (ride == nullptr) {
        return;
    }
    // From the idle spot, where a dispatched mechanic stands.
    if (PathManager* paths = PathManager::Instance()) {
        path = paths->GeneratePath(self->WorkerIdlePosition(), RepairSpotOf(*ride));
    }
    // Without a path manager, or with no path found, the mechanic heads straight for the repair
    // spot.
    if (path.empty()) {
        path.push_back(RepairSpotOf(*ride));
    }
}

void MaintenanceWorkerFixingState::UpdateState()
{
    MaintenanceParkWorker* self = maintenanceParkWorker();
    if (self == nullptr) {
        return;
    }
    const AttractionController* ride = self->Attraction();
    // Burned is tested apart from broken: a ride that is both cannot be repaired here, so the
    // mechanic stops.
    if (ride == nullptr || !ride->IsBroken() || ride->IsBurned()) {
        self->SwitchState<WorkerIdleState>();
        return;
    }
    // The path is still empty if there was no ride on entry. It needs at least one point before
    // back() and the indexing below.
    if (path.empty()) {
        path.push_back(RepairSpotOf(*ride));
    }
    // The end point is refreshed on every update, so the mechanic ends up at the spot's current
    // position even if it has moved since the path was made.
    path.back() = RepairSpotOf(*ride);
    const int last = static_cast<int>(path.size()) - 1;
    pathIndex = std::clamp(pathIndex, 0, last);
    destination = path[static_cast<std::size_t>(pathIndex)];
    // The final point has its own reach distance, separate from the one used for the waypoints
    // before it.
    if (!Reached(destination, pathIndex == last ? kLastPointReach : kReach)) {
        WalkTo(destination);
        return;
    }
    if (pathIndex == last) {
        // It stands on the repair spot, so it turns to the ride it works on.
        if (AICharacterController* walker = character.Get()) {
            walker->LookAt(&ride->GetTransform());
        }
        // Starts only at the last point, so the mechanic does not play the repair pose at
        // waypoints on the way.
        self->SetAnimatorBool(MaintenanceParkWorker::kFixing, true);
    }
    // Moves on by one point per update at most and stops at the end: with 3 points the index goes
    // 0, 1, 2 and then stays 2, which repeats the repair step until the ride runs again.
    pathIndex = std::min(pathIndex + 1, last);
}

void MaintenanceWorkerFixingState::ExitState()
{
    if (MaintenanceParkWorker* self = maintenanceParkWorker()) {
        // A ride that is still broken and not burned stays assigned; otherwise the worker forgets
        // it and the repair pose ends.
        self->TryRemoveRide();
    }
    WorkerBaseState::ExitState();
}
