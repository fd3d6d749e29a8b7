#include "game/park/customers/HostController.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/framework/save/SavedEntityData.h"
#include "game/framework/util/StateMachine.h"
#include "game/park/customers/Customer.h"
#include "game/park/customers/CustomerManager.h"
#include "game/park/customers/CustomerQueueController.h"
#include "game/park/customers/CustomerStates.h"
#include "game/park/rides/AttractionController.h"
#include "game/park/rides/AttractionsManager.h"
#include "game/player/interaction/InteractionActor.h"

#include <algorithm>

namespace {

template <class S>
bool IsIn(const Customer& customer)
{
    const StateMachine* machine = customer.GetGameObject().GetComponent<StateMachine>();
    return machine != nullptr && dynamic_cast<S*>(machine->CurrentState()) != nullptr;
}

/// The counter that keeps the shared state: the area itself, also for a per-actor instance.
HostController& MainOf(HostController& host)
{
    auto* main = dynamic_cast<HostController*>(host.Main());
    return main != nullptr ? *main : host;
}

}  // namespace

Customer* HostController::CurrentCustomer() const
{
    return currentCustomer_.Get();
}

void HostController::AddCustomer(Customer& customer)
{
    if (!currentCustomer_) {
        currentCustomer_ = &customer;
    }
}

void HostController::RemoveCustomer(const Customer& customer)
{
    if (currentCustomer_.Get() == &customer) {
        currentCustomer_.Reset();
    }
}

bool HostController::IsHostsCurrentCustomer(const Customer& customer) const
{
    return currentCustomer_.Get() == &customer;
}

void HostController::SaveState(EntitySaveSystem::SavedEntityData& saveData)
{
    if (const CustomerQueueController* queue = queueController.Get()) {
        saveData.SetValue(kCustomersKey, queue->QueueSize());
    }
}

void HostController::LoadSavedState(EntitySaveSystem::SavedEntityData& saveData)
{
    const int saved = saveData.GetValue<int>(kCustomersKey, 0);
    const CustomerQueueController* queue = queueController.Get();
    int capacity = queue != nullptr ? queue->maxCustomers : 0;
    if (capacity < 0) {  // the line takes the park's cap when it starts, which may be after the save is read
        const CustomerManager* manager = CustomerManager::Instance();
        capacity = manager != nullptr ? std::max(0, manager->MaxCustomers()) : 0;
    }
    numOfCustomers_ = std::clamp(saved, 0, capacity);
    if (saved != numOfCustomers_) {
        eng::log::Warn("[HostController] {}: the save has {} customers in line, {} fit; {} come back",
                       GetGameObject().Name(), saved, capacity, numOfCustomers_);
    }
}

bool HostController::TryAssignTask(Customer& /*customer*/)
{
    return true;
}

bool HostController::TimerEnabled() const
{
    auto& self = MainOf(const_cast<HostController&>(*this));
    if (!TimerInteractionController::TimerEnabled() || !(self.HasGuest() || self.allowBatchEntrance)) {
        return false;
    }
    const CustomerQueueController* queue = self.queueController.Get();
    const Customer* front = queue != nullptr ? queue->GetFirstCustomerInLine() : nullptr;
    return front != nullptr && IsIn<CustomerRequestServiceState>(*front);
}

void HostController::OnTimeout()
{
    HostController& self = MainOf(*this);
    CustomerQueueController* queue = self.queueController.Get();
    if (self.allowBatchEntrance && queue != nullptr && queue->QueueSize() > 0) {
        self.TryAssignTaskInBatch();
        return;
    }
    Customer* current = self.currentCustomer_.Get();
    if (current != nullptr && self.TryAssignTask(*current)) {
        self.RemoveCustomer(*current);
        self.onCustomerAssignedTask_.Emit();
    }
}

void HostController::OnInteractionBegin()
{
    TimerInteractionController::OnInteractionBegin();
    InteractionActor* actor = CurrentActor();
    Customer* customer = actor != nullptr ? actor->GetGameObject().GetComponent<Customer>() : nullptr;
    if (customer == nullptr || IsIn<CustomerLeaveParkState>(*customer)) {
        return;
    }
    HostController& self = MainOf(*this);
    CustomerQueueController* queue = self.queueController.Get();
    Customer* served = customer;
    if (self.allowBatchEntrance && queue != nullptr) {
        served = queue->GetFirstCustomerInLine();
    }
    if (served != nullptr) {
        self.AddCustomer(*served);
    }
    if (queue != nullptr) {
        queue->UpdateQueue();
    }
}

void AttractionHostController::OnCreate()
{
    if (!attractionController) {
        attractionController = GetGameObject().GetComponentInParent<AttractionController>(true);
    }
}

bool AttractionHostController::TimerEnabled() const
{
    const auto* self = dynamic_cast<const AttractionHostController*>(Main());
    const AttractionController* ride = (self != nullptr ? self : this)->attractionController.Get();
    return HostController::TimerEnabled() && ride != nullptr && !ride->IsPlaying() && ride->CurrentPuke() == nullptr;
}

bool AttractionHostController::Seat(Customer& customer)
{
    AttractionController* ride = attractionController.Get();
    auto* rider = dynamic_cast<ParkCustomer*>(&customer);
    if (ride == nullptr || rider == nullptr || !rider->TryAssignAttraction(*ride) || rider->SeatIndex() >= 0) {
        return false;
    }
    AttractionController::Seat* seat = ride->GetAvailableSeat();
    if (seat == nullptr) {
        return false;
    }
    rider->SetSeatIndex(ride->IndexOf(seat));
    seat->AssignCustomer(*rider);
    rider->RemoveTask();
    rider->RemoveHost();
    rider->SwitchState<CustomerGoToAttractionState>();
    return true;
}

bool AttractionHostController::TryAssignTask(Customer& customer)
{
    return Seat(customer);
}

bool AttractionHostController::TryAssignTaskInBatch()
{
    CustomerQueueController* queue = queueController.Get();
    if (queue == nullptr) {
        return false;
    }
    const int passes = queue->QueueSize();
    for (int pass = 0; pass < passes; ++pass) {
        Customer* front = queue->GetFirstCustomerInLine();
        if (front == nullptr) {
            continue;
        }
        if (!front->available) {
            break;
        }
        if (Seat(*front)) {
            CustomerServed();
        }
    }
    return true;
}

bool ParkEntranceHostController::TryAssignTask(Customer& customer)
{
    AttractionsManager* rides = AttractionsManager::Instance();
    return rides != nullptr && rides->AssignCustomerToAttraction(customer);
}

bool ParkEntranceHostController::TryAssignTaskInBatch()
{
    CustomerQueueController* queue = queueController.Get();
    if (queue == nullptr) {
        return false;
    }
    const int passes = queue->QueueSize();
    for (int pass = 0; pass < passes; ++pass) {
        Customer* front = queue->GetFirstCustomerInLine();
        if (front == nullptr) {
            continue;
        }
        if (!front->available || !TryAssignTask(*front)) {
            break;
        }
        CustomerServed();
        queue->RemoveCustomer(*front);
    }
    return true;
}
