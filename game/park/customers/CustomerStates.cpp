/*
 * Moves a customer through a visit one state at a time: from the spawn point into a queue, on to a
 * counter, ride, store or rest room, and out along the exit path. States look their targets up
 * through the customer while they run and test for null on the way, so a missing link leaves the
 * customer idle or sends it on. The queue and leave states follow the shared path by pathIndex,
 * while the others steer straight at one point. Riding and using the toilet turn the navigation
 * agent off on entry and on again on exit, so their ExitState has to run before the customer can
 * walk.
 */
#include "game/park/customers/CustomerStates.h"

#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/park/customers/Customer.h"
#include "game/park/customers/CustomerManager.h"
#include "game/park/customers/CustomerQueueController.h"
#include "game/park/customers/CustomerTaskController.h"
#include "game/park/customers/HostController.h"
#include "game/park/customers/VIPParkCustomer.h"
#include "game/park/restrooms/ToiletController.h"
#include "game/park/stores/CustomerDetector.h"
#include "game/park/stores/StoreController.h"
#include "game/park/rides/AttractionController.h"
#include "game/player/characters/AICharacterController.h"
#include "game/player/navigation/PathManager.h"
#include "game/services/offers/VIPCustomerManager.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <typeinfo>

void CustomerBaseState::StateCreated()
{
    // Looked up once, when the state is created; the methods below still test it for null before
    // use.
    customer = GetGameObject().GetComponent<Customer>();
}

ParkCustomer* CustomerBaseState::AsParkCustomer() const
{
    // Gives null both for a missing customer and for one that is no ParkCustomer, so callers need
    // a single test before asking for a ride, store or rest room.
    return dynamic_cast<ParkCustomer*>(customer.Get());
}

void CustomerBaseState::WalkTo(const glm::vec3& target)
{
    // States call this on every update while walking, so a target that moves is followed without
    // extra code.
    if (AICharacterController* walker = character.Get()) {
        walker->SetDestination(target);
    }
    FacePath();
}

void CustomerBaseState::FacePath()
{
    if (AICharacterController* walker = character.Get()) {
        // The cast gives the null pointer a Transform type, which settles the overload that is
        // meant.
        walker->LookAt(static_cast<const eng::Transform*>(nullptr));
    }
}

bool CustomerBaseState::Reached(const glm::vec3& target, float distance) const
{
    // The character's own arrival test is preferred; the plain distance below stands in when the
    // object has no character.
    if (const AICharacterController* walker = character.Get()) {
        return walker->HasReached(target, distance);
    }
    // The limit itself counts as reached: at a distance of exactly 1.0 with a reach of 1.0 this is
    // true.
    return glm::distance(Position(), target) <= distance;
}

glm::vec3 CustomerBaseState::Position() const
{
    return GetTransform().Position();
}

void CustomerBaseState::AdvancePath()
{
    // The size is cast before 1 is taken off, so an empty path gives -1 and then 0 instead of a
    // huge unsigned value. With 3 points last is 2, and an index of 2 stays at 2. Keeping last at
    // 0 or more also keeps the bounds of std::clamp in order.
    const int last = std::max(0, static_cast<int>(path.size()) - 1);
    pathIndex = std::clamp(pathIndex + 1, 0, last);
}

void CustomerEnterState::EnterState()
{
    pathIndex = 0;
    if (Customer* c = customer.Get()) {
        // Not to be served yet: HostController::ServeFrontOfLine stops at a front customer that is
        // not available.
        c->available = false;
    }
}

void CustomerEnterState::UpdateState()
{
    Customer* c = customer.Get();
    CustomerTaskController* task = c != nullptr ? c->Task() : nullptr;
    CustomerQueueController* queue = task != nullptr ? task->queueController.Get() : nullptr;
    const eng::GameObject* spawn = queue != nullptr ? queue->customerSpawnTransform.Get() : nullptr;
    // A missing task, queue or spawn point counts as arrival, so the customer is not stuck at the
    // entrance. The queue state then deals with a missing task by sending it out of the park.
    if (spawn == nullptr || Reached(spawn->GetTransform().Position(), kSpawnReach)) {
        // The empty void() gives both branches of the conditional the same type; without a
        // customer nothing happens.
        c != nullptr ? c->SwitchState<CustomerQueueState>() : void();
        return;
    }
    FacePath();
}

void CustomerQueueState::PathToSlot()
{
    pathIndex = 0;
    path.clear();
    Customer* c = customer.Get();
    CustomerTaskController* task = c != nullptr ? c->Task() : nullptr;
    // Recorded before the queue is checked, so a task without a queue is tried once. Otherwise
    // UpdateState would see a changed task and come back here on every update.
    currentTaskController_ = task;
    CustomerQueueController* queue = task != nullptr ? task->queueController.Get() : nullptr;
    if (queue == nullptr) {
        return;
    }
    // A queue can only have been found through the customer, so c is not null here.
    const glm::vec3 slot = queue->GetCustomerPosition(*c);
    if (PathManager* paths = PathManager::Instance()) {
        path = paths->GeneratePath(Position(), slot);
    }
    // Without a path manager or a route the customer heads straight for its slot. The path then
    // has at least one point, which lets UpdateState overwrite the last one as the line moves.
    if (path.empty()) {
        path.push_back(slot);
    }
}

void CustomerQueueState::EnterState()
{
    Customer* c = customer.Get();
    if (c == nullptr) {
        return;
    }
    // Set again once the slot is reached; until then the customer is still on its way to the line.
    c->isInQueue = false;
    pathIndex = 0;
    path.clear();
    if (c->Task() == nullptr) {
        c->SwitchState<CustomerLeaveParkState>();  // nowhere to queue: applied at the machine's next update
        return;
    }
    PathToSlot();
}

void CustomerQueueState::UpdateState()
{
    Customer* c = customer.Get();
    CustomerTaskController* task = c != nullptr ? c->Task() : nullptr;
    if (task == nullptr) {
        return;
    }
    CustomerQueueController* queue = task->queueController.Get();
    // A new task means a different queue, so the route is made afresh. Within the same queue only
    // the last point is replaced, and the points already passed stay passed.
    if (task != currentTaskController_.Get()) {  // sent to another service point while queueing
        PathToSlot();
    } else if (queue != nullptr && !path.empty()) {
        path.back() = queue->GetCustomerPosition(*c);  // the line moves up
    }
    if (path.empty()) {
        return;
    }
    // The path is not empty at this point, so the upper bound is at least 0 and the lookup below
    // stays inside the path.
    pathIndex = std::clamp(pathIndex, 0, static_cast<int>(path.size()) - 1);
    const glm::vec3 target = path[pathIndex];
    // Decides the reach: in a path of 3 points, indexes 0 and 1 count as reached within 1.0, while
    // index 2, the slot, needs 0.1 so that customers line up neatly.
    const bool last = pathIndex == static_cast<int>(path.size()) - 1;
    if (!Reached(target, last ? kQueueSlotReach : kQueuePathReach)) {
        // When the line moves up, the slot is out of reach again and the customer becomes
        // unavailable until it has closed the gap.
        c->available = false;
        WalkTo(target);
        return;
    }
    c->available = true;
    if (last) {
        c->isInQueue = true;
        // The index stays on the last point, so this test is repeated on each update at the slot.
        // A customer further back gets its turn when its queue index falls to 0.
        if (queue != nullptr && queue->GetCustomerQueueIndex(*c) == 0) {
            task->TryAssignCustomerToHost(*c);
        }
    }
    AdvancePath();
}

void CustomerQueueState::ExitState()
{
    if (Customer* c = customer.Get()) {
        // The flag belongs to standing in line; CustomerRequestServiceState sets it again on entry
        // for the customer at the counter.
        c->isInQueue = false;
    }
}

void CustomerRequestServiceState::EnterState()
{
    if (Customer* c = customer.Get()) {
        c->available = true;
        // A customer at the counter still counts as in line, and being available lets the counter
        // serve it.
        c->isInQueue = true;
    }
}

void CustomerRequestServiceState::UpdateState()
{
    Customer* c = customer.Get();
    HostController* host = c != nullptr ? c->Host() : nullptr;
    if (host == nullptr) {
        return;
    }
    // The standing point is read again on each update, so a counter that moves takes its customer
    // along. Without one the customer keeps its last destination.
    if (const eng::GameObject* stand = host->customerRequestTransform.Get()) {
        position = stand->GetTransform().Position();
        if (AICharacterController* walker = character.Get()) {
            walker->SetDestination(position);
        }
    }
    if (AICharacterController* walker = character.Get()) {
        const eng::GameObject* attendant = host->hostCharacter.Get();
        // Faces the attendant while there is one; a null target means facing along the path, as in
        // FacePath.
        walker->LookAt(attendant != nullptr ? &attendant->GetTransform() : nullptr);
    }
}

void CustomerRequestServiceState::ExitState()
{
    if (Customer* c = customer.Get()) {
        c->available = false;
        c->isInQueue = false;
    }
}

void CustomerWaitState::EnterState()
{
    if (Customer* c = customer.Get()) {
        // Stays available while waiting, so a counter working through its line does not stop at
        // this customer.
        c->available = true;
    }
}

void CustomerWaitState::ExitState()
{
    if (Customer* c = customer.Get()) {
        c->available = false;
    }
}

void CustomerGoToAttractionState::UpdateState()
{
    ParkCustomer* rider = AsParkCustomer();
    AttractionController* ride = rider != nullptr ? rider->Attraction() : nullptr;
    const eng::GameObject* entrance = ride != nullptr ? ride->AttractionEntrance() : nullptr;
    if (entrance == nullptr) {
        return;
    }
    const glm::vec3 target = entrance->GetTransform().Position();
    // Arrival releases the look target but does not change state: taking the customer aboard is
    // left to code outside this state.
    if (Reached(target, kRideEntranceReach)) {
        FacePath();
        return;
    }
    WalkTo(target);
}

namespace {

// Finds the rider's seat from its ride and seat index, or null if either is missing. With 4 seats,
// index 3 gives the last one, while -1 and 4 give null. The pointer leads into the ride's own seat
// list, so callers fetch it afresh rather than keep it.
AttractionController::Seat* SeatOf(ParkCustomer* rider)
{
    AttractionController* ride = rider != nullptr ? rider->Attraction() : nullptr;
    const int index = rider != nullptr ? rider->SeatIndex() : -1;
    if (ride == nullptr || index < 0 || index >= static_cast<int>(ride->seats.size())) {
        return nullptr;
    }
    return &ride->seats[static_cast<std::size_t>(index)];
}

void SetAnimatorBool(eng::GameObject& object, const char* name, bool value)
{
    if (auto* animator = object.GetComponentInChildren<eng::Animator>()) {
        animator->SetBool(name, value);
    }
}

/// The navigation agent off while the customer is placed by hand, and on again after.
void SetAgentOf(eng::GameObject& object, bool enabled)
{
    if (auto* agent = object.GetComponent<eng::nav::NavMeshAgent>()) {
        agent->SetEnabled(enabled);
    }
}

void SetAnimatorTrigger(eng::GameObject& object, const char* name)
{
    if (auto* animator = object.GetComponentInChildren<eng::Animator>()) {
        animator->SetTrigger(name);
    }
}

}  // namespace

// Repeated on each update because the seat and its look target may turn with the ride. Without a
// look target the earlier one stays.
void CustomerRidingAttactionState::FaceSeat()
{
    AttractionController::Seat* seat = SeatOf(parkCustomer_.Get());
    const eng::GameObject* look = seat != nullptr ? seat->seatLookAtTransform.Get() : nullptr;
    if (AICharacterController* walker = character.Get(); walker != nullptr && look != nullptr) {
        walker->LookAt(&look->GetTransform());
    }
}

void CustomerRidingAttactionState::EnterState()
{
    // Kept for the whole ride, so FaceSeat and ExitState work on the same rider.
    parkCustomer_ = AsParkCustomer();
    // Cleared first, so a parent remembered from an earlier ride cannot be restored after this
    // one.
    parentBefore_.Reset();
    if (AICharacterController* walker = character.Get()) {
        walker->Stop();
    }
    if (auto* agent = GetGameObject().GetComponent<eng::nav::NavMeshAgent>()) {
        agent->SetEnabled(false);  // it rides with its seat, off the ground's mesh
    }
    if (AttractionController::Seat* seat = SeatOf(parkCustomer_.Get())) {
        if (eng::GameObject* under = seat->seatTransform.Get()) {
            eng::Transform* parent = GetTransform().Parent();
            // Has to be read before SetParent replaces it; an empty reference records that there
            // was no parent.
            parentBefore_ = parent != nullptr ? &parent->GetGameObject() : nullptr;
            GetTransform().SetParent(&under->GetTransform());
        }
        // Placed after the change of parent, so the sitting position is the one that holds. A seat
        // without a seatTransform still gets its customer here, just not attached.
        GetTransform().SetPosition(seat->GetSeatSittingPos());
    }
    FaceSeat();
    SetAnimatorBool(GetGameObject(), "Entering", false);
    SetAnimatorBool(GetGameObject(), "Sitting", true);
}

eng::Transform* CustomerRidingAttactionState::ParentBefore() const
{
    eng::GameObject* parent = parentBefore_.Get();
    return parent != nullptr ? &parent->GetTransform() : nullptr;
}

void CustomerRidingAttactionState::UpdateState()
{
    FaceSeat();
}

// Undoes EnterState in a fixed order: detach from the seat, straighten up, move to the exit, then
// turn the agent on. Enabling the agent last lets it start from the exit rather than from up on
// the ride.
void CustomerRidingAttactionState::ExitState()
{
    ParkCustomer* rider = parkCustomer_.Get();
    AttractionController* ride = rider != nullptr ? rider->Attraction() : nullptr;
    // Skipped when the customer has no parent or already hangs under the old one, for instance
    // because no seat was found on entry.
    if (GetTransform().Parent() != nullptr && GetTransform().Parent() != ParentBefore()) {
        GetTransform().SetParent(ParentBefore());
    }
    // Identity rotation, w first: it removes whatever tilt the seat left behind.
    GetTransform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // Without a ride or an exit the customer is released where it sits.
    if (const eng::GameObject* exit = ride != nullptr ? ride->AttractionExit() : nullptr) {
        GetTransform().SetPosition(exit->GetTransform().Position());
    }
    if (auto* agent = GetGameObject().GetComponent<eng::nav::NavMeshAgent>()) {
        agent->SetEnabled(true);
    }
    SetAnimatorBool(GetGameObject(), "Sitting", false);
}

void CustomerLeaveParkState::EnterState()
{
    pathIndex = 0;
    path.clear();
    if (PathManager* paths = PathManager::Instance()) {
        path = paths->GenerateExitPath(Position());
    }
    // With no exit path, its own position becomes the end point, so it is removed where it stands
    // instead of staying in the park for good.
    if (path.empty()) {
        path.push_back(Position());
    }
}

void CustomerLeaveParkState::UpdateState()
{
    if (path.empty()) {
        return;
    }
    pathIndex = std::clamp(pathIndex, 0, static_cast<int>(path.size()) - 1);
    const glm::vec3 target = path[pathIndex];
    // In a path of 4 points, indexes 0 to 2 are passed within 1.5, which rounds the corners, and
    // index 3 needs 0.5.
    const bool last = pathIndex == static_cast<int>(path.size()) - 1;
    if (!Reached(target, last ? kExitEndReach : kExitPathReach)) {
        WalkTo(target);
        return;
    }
    if (last) {
        Customer* c = customer.Get();
        // Compares the exact dynamic type, so a class derived from VIPParkCustomer would take the
        // ordinary branch and be destroyed.
        if (c != nullptr && typeid(*c) == typeid(VIPParkCustomer)) {
            if (VIPCustomerManager* vip = VIPCustomerManager::Instance()) {
                vip->RaiseDespawn();  // the offer hides it
            }
        } else if (c != nullptr) {
            if (CustomerManager* manager = CustomerManager::Instance()) {
                // Taken off the manager's books before the object goes, so the park does not go on
                // counting it.
                manager->RemoveCustomer(*c);
            }
            GetEngine().Destroy(GetGameObject());
            // Leaves at once, so this state is not touched after its object was handed over for
            // destruction.
            return;
        }
    }
    // At the end of the path the index stays on the last point, which is why the VIP visitor comes
    // back to the branch above.
    AdvancePath();
}

void VIPParkCustomerIdleState::EnterState()
{
    if (auto* animator = GetGameObject().GetComponentInChildren<eng::Animator>()) {
        // Drops a trigger left over from before, so the animation does not start as soon as the
        // visitor is put in place.
        animator->ResetTrigger("Start");
    }
}

bool CustomerPukeState::MessLies() const
{
    const ParkCustomer* sick = parkCustomer_.Get();
    const AttractionController* ride = sick != nullptr ? sick->Attraction() : nullptr;
    const eng::GameObject* spot = ride != nullptr ? ride->PukeParentTransform() : nullptr;
    // A missing ride or spot also reads as no mess, which is why UpdateState tests the spot
    // separately.
    return spot != nullptr && !spot->GetTransform().Children().empty();
}

void CustomerPukeState::EnterState()
{
    parkCustomer_ = AsParkCustomer();
    hasPuked_ = false;
    ParkCustomer* sick = parkCustomer_.Get();
    if (sick == nullptr) {
        return;
    }
    // Checked on entry to spare the customer a walk to a spot that is already taken.
    if (MessLies()) {
        sick->SwitchState<CustomerLeaveParkState>();
    }
}

void CustomerPukeState::UpdateState()
{
    ParkCustomer* sick = parkCustomer_.Get();
    if (hasPuked_ || sick == nullptr) {
        return;  // the end of its sickness sends it on
    }
    AttractionController* ride = sick->Attraction();
    const eng::GameObject* spot = ride != nullptr ? ride->PukeParentTransform() : nullptr;
    // With nowhere to be sick the customer gives up and leaves.
    if (spot == nullptr) {
        sick->SwitchState<CustomerLeaveParkState>();
        return;
    }
    // The ride has a current puke that is not this customer's, so the spot belongs to someone
    // else, even if nothing lies there yet.
    if (ride->CurrentPuke() != nullptr && ride->CurrentPuke() != sick->Puke()) {
        sick->SwitchState<CustomerLeaveParkState>();
        return;
    }
    const glm::vec3 target = spot->GetTransform().Position();
    if (!Reached(target, kSpotReach)) {
        WalkTo(target);
        return;
    }
    if (AICharacterController* walker = character.Get()) {
        walker->Stop();
    }
    // Asked again on arrival, since a mess may have appeared during the walk.
    if (MessLies()) {
        sick->SwitchState<CustomerLeaveParkState>();
        return;
    }
    if (ride->CurrentPuke() != nullptr) {
        return;  // a mess of its own is on its way
    }
    SetAnimatorTrigger(GetGameObject(), "Puking");
    // Stops later updates at the top of this method, so the trigger is set once per stay in this
    // state.
    hasPuked_ = true;
}

void CustomerWaitingForFoodState::UpdateState()
{
    ParkCustomer* hungry = AsParkCustomer();
    StoreController* store = hungry != nullptr ? hungry->Store() : nullptr;
    const CustomerDetector* spot = store != nullptr ? store->GetCustomerDetector() : nullptr;
    if (spot != nullptr) {
        // There is no arrival test: the destination is simply renewed on each update until another
        // state takes over.
        WalkTo(spot->GetTransform().Position());
    }
}

void CustomerGoToToiletState::UpdateState()
{
    ParkCustomer* visitor = AsParkCustomer();
    ToiletController* toilet = visitor != nullptr ? visitor->Toilet() : nullptr;
    const CustomerDetector* door = toilet != nullptr ? toilet->ToiletDetector() : nullptr;
    if (door == nullptr) {
        return;
    }
    if (AICharacterController* walker = character.Get()) {
        walker->SetDestination(door->GetTransform().Position());
        // The character is steered directly instead of through WalkTo, which would clear the look
        // target and make it face along the path.
        walker->LookAt(&door->GetTransform());
    }
}

void CustomerUsingToiletState::EnterState()
{
    parkCustomer_ = AsParkCustomer();
    const ToiletController* toilet = parkCustomer_ ? parkCustomer_.Get()->Toilet() : nullptr;
    if (AICharacterController* walker = character.Get()) {
        walker->Stop();
    }
    // The agent is off before the customer is moved, so it cannot pull the customer back to the
    // walkable ground.
    SetAgentOf(GetGameObject(), false);
    if (toilet != nullptr) {
        GetTransform().SetPosition(toilet->GetTransform().Position());
    }
}

// Works in the reverse order of EnterState: first back to the door, then the agent on, so walking
// resumes from the door. The agent comes back even when the rest room or its door is missing.
void CustomerUsingToiletState::ExitState()
{
    const ToiletController* toilet = parkCustomer_ ? parkCustomer_.Get()->Toilet() : nullptr;
    const CustomerDetector* door = toilet != nullptr ? toilet->ToiletDetector() : nullptr;
    if (door != nullptr) {
        GetTransform().SetPosition(door->GetTransform().Position());
    }
    SetAgentOf(GetGameObject(), true);
}
