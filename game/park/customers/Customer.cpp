#include "game/park/customers/Customer.h"

#include "engine/scene/GameObject.h"
#include "game/park/customers/CustomerAnimationController.h"
#include "game/park/customers/CustomerQueueController.h"
#include "game/park/customers/CustomerStates.h"
#include "game/park/customers/CustomerTaskController.h"
#include "game/park/customers/HostController.h"
#include "game/park/rides/AttractionController.h"

bool Customer::TryAssignTask(CustomerTaskController& task)
{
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
    if (enterAttraction_.Connected()) {
        return;
    }
    auto* animation = GetGameObject().GetComponentInChildren<CustomerAnimationController>(true);
    if (animation == nullptr) {
        return;
    }
    enterAttraction_ = animation->OnTryEnterAttraction().Connect([this] { TryEnterAttraction(); });
    startAttraction_ = animation->OnTryStartAttraction().Connect([this] { TryStartAttraction(); });
    finishPuke_ = animation->OnPukeEnd().Connect([this] { FinishPuke(); });
}

void ParkCustomer::OnDisable()
{
    enterAttraction_.Reset();
    startAttraction_.Reset();
    finishPuke_.Reset();
}
