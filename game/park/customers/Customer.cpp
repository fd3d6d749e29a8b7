/*
 * Keeps what a visitor is bound to (task, host, ride, store, rest room) as references that can be
 * empty, and turns clip events of its model into actions. Sitting down switches to the riding
 * state, the ride-start event asks the ride to start, and the sickness events leave a mess and
 * then send the visitor out of the park. The handlers that need the ride check its slot first and
 * do nothing when it is empty.
 */
#include "game/park/customers/Customer.h"

#include "engine/scene/GameObject.h"
#include "game/park/customers/CustomerAnimationController.h"
#include "game/park/customers/CustomerQueueController.h"
#include "game/park/customers/CustomerStates.h"
#include "game/park/customers/CustomerTaskController.h"
#include "game/park/customers/HostController.h"
#include "game/park/restrooms/PukeController.h"
#include "game/park/restrooms/ToiletController.h"
#include "game/park/rides/AttractionController.h"
#include "game/park/stores/StoreController.h"
#include "game/park/stores/StoreStorageController.h"

#include "engine/data/SceneLoader.h"
#include "engine/scene/Engine.h"

bool Customer::TryAssignTask(CustomerTaskController& task)
{
    // Even the same task is refused while it is held, unlike in the ride, store and rest room
    // slots, so false does not mean that a different task is in the way.
    if (task_.Get() != nullptr) {
        return false;
    }
    task_ = &task;
    return true;
}

bool Customer::TryAssignHost(HostController& host)
{
    if (host_.Get() != nullptr) {
        return false;
    }
    host_ = &host;
    return true;
}

void Customer::RemoveTask()
{
    if (CustomerTaskController* task = task_.Get()) {
        if (CustomerQueueController* queue = task->queueController.Get()) {
            // The queue is told while the task is still held, since the task is the way to it. The
            // call also wakes the customer that is now in front, if that one is waiting.
            queue->RemoveCustomer(*this);
        }
    }
    task_.Reset();
}

void Customer::RemoveHost()
{
    host_.Reset();
}

StateMachine& Customer::Machine()
{
    return GetGameObject().GetOrAddComponent<StateMachine>();
}

bool ParkCustomer::TryAssignAttraction(AttractionController& ride)
{
    if (attraction_.Get() != nullptr && attraction_.Get() != &ride) {
        return false;
    }
    attraction_ = &ride;
    return true;
}

void ParkCustomer::RemoveAttraction()
{
    attraction_.Reset();
    // The index refers to this ride's list of seats, so it must not outlive the assignment.
    seatIndex_ = -1;
}

void ParkCustomer::TryEnterAttraction()
{
    if (attraction_.Get() != nullptr) {
        SwitchState<CustomerRidingAttactionState>();
    }
}

void ParkCustomer::TryStartAttraction()
{
    if (AttractionController* ride = attraction_.Get()) {
        ride->TryStartAttraction();
    }
}

bool ParkCustomer::TryAssignStore(StoreController& store)
{
    if (store_.Get() != nullptr && store_.Get() != &store) {
        return false;
    }
    store_ = &store;
    return true;
}

bool ParkCustomer::TryAssignToilet(ToiletController& toilet)
{
    if (toilet_.Get() != nullptr && toilet_.Get() != &toilet) {
        return false;
    }
    toilet_ = &toilet;
    return true;
}

void ParkCustomer::AssignHungryEvents(StoreController& store)
{
    StoreStorageController* storage = store.StorageController();
    if (storage == nullptr) {
        return;
    }
    stockAdded_ = storage->OnStockAdded().Connect([this] { hungry_ = false; });
    // Asks the storage again instead of assuming it is empty, so stock that is back by the time of
    // the call leaves the customer not hungry.
    stockEmpty_ = storage->OnStockEmpty().Connect([this](StoreStorageController& sender) {
        hungry_ = !sender.HasStock();
    });
    // Sets the starting value, so a store without stock at this moment makes the customer hungry
    // at once, without waiting for a signal.
    hungry_ = !storage->HasStock();
}

void ParkCustomer::RemoveHungryEvents(StoreController& /*store*/)
{
    stockAdded_.Reset();
    stockEmpty_.Reset();
    // No signal can clear the flag once the connections are gone, so it is cleared here.
    hungry_ = false;
}

void ParkCustomer::PukeAction()
{
    AttractionController* ride = attraction_.Get();
    eng::GameObject* spot = ride != nullptr ? ride->PukeParentTransform() : nullptr;
    auto* loader = GetEngine().FindService<eng::data::SceneLoader>();
    if (spot == nullptr || loader == nullptr || pukeTemplate.empty()) {
        return;
    }
    eng::GameObject* made = loader->Instantiate(GetEngine(), pukeTemplate, &spot->GetTransform());
    if (made == nullptr) {
        return;  // the loader has said why
    }
    made->GetTransform().SetPosition(spot->GetTransform().Position());
    // The mess lies at the ride's spot but is turned the way the customer faces.
    made->GetTransform().SetRotation(GetTransform().Rotation());
    if (auto* mess = made->GetComponent<PukeController>()) {
        PlacePuke(*mess);
    }
}

void ParkCustomer::PlacePuke(PukeController& mess)
{
    puke_ = &mess;
    AttractionController* ride = attraction_.Get();
    if (ride == nullptr) {
        return;
    }
    ride->TryAssignPuke(&mess);
    // PukeAction already makes the mess under this spot, so the parent changes only for a mess
    // that was made elsewhere.
    if (eng::GameObject* spot = ride->PukeParentTransform(); spot != nullptr &&
                                                             mess.GetTransform().Parent() != &spot->GetTransform()) {
        mess.GetTransform().SetParent(&spot->GetTransform());
    }
}

void ParkCustomer::FinishPuke()
{
    SwitchState<CustomerLeaveParkState>();
}

void ParkCustomer::OnEnable()
{
    ListenToAnimation();
}

void ParkCustomer::OnStart()
{
    ListenToAnimation();  // a model put below the customer after it was enabled
}

void ParkCustomer::ListenToAnimation()
{
    // One connection stands for all four, which are made together below and reset together in
    // OnDisable. Without this check the call from OnStart would connect again what OnEnable has
    // connected.
    if (enterAttraction_.Connected()) {
        return;
    }
    auto* animation = GetGameObject().GetComponentInChildren<CustomerAnimationController>(true);
    if (animation == nullptr) {
        return;
    }
    enterAttraction_ = animation->OnTryEnterAttraction().Connect([this] { TryEnterAttraction(); });
    startAttraction_ = animation->OnTryStartAttraction().Connect([this] { TryStartAttraction(); });
    pukeStart_ = animation->OnPukeStart().Connect([this] { PukeAction(); });
    finishPuke_ = animation->OnPukeEnd().Connect([this] { FinishPuke(); });
}

void ParkCustomer::OnDisable()
{
    enterAttraction_.Reset();
    startAttraction_.Reset();
    pukeStart_.Reset();
    finishPuke_.Reset();
}
