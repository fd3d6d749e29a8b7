/*
 * Runs the counters that serve a queue: a counter holds one current customer, a timed interaction
 * serves it, and the length of the line is saved and rebuilt on load. OnInteractionBegin takes the
 * guest, TimerEnabled decides whether time runs, and OnTimeout passes the guest, or the line in
 * batch mode, to TryAssignTask or its batch form. An area may have per-actor instances, so shared
 * state is reached through Main() and kept on the area. The derived counters replace the serving
 * step: ride counters give out seats, and the park entrance assigns rides.
 */
#include "game/park/customers/HostController.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/framework/save/SaveManager.h"
#include "game/framework/save/SavedEntityData.h"
#include "game/framework/stage/StageManager.h"
#include "game/framework/util/StateMachine.h"
#include "game/park/customers/Customer.h"
#include "game/park/customers/CustomerManager.h"
#include "game/park/customers/CustomerQueueController.h"
#include "game/park/customers/CustomerStates.h"
#include "game/park/customers/CustomerTaskController.h"
#include "game/park/restrooms/PukeController.h"
#include "game/park/rides/AttractionController.h"
#include "game/park/rides/AttractionsManager.h"
#include "game/player/characters/PlayerController.h"
#include "game/player/interaction/InteractionActor.h"
#include "game/progression/tutorial/OnboardingManager.h"

#include <algorithm>

namespace {

constexpr const char* kWavingParameter = "Waving";
constexpr const char* kRestoreMilestone = "Initial Loop/Core Tutorial";

/// Sets "Waving" on an animator that has it (other graphs are left alone, and warned about by nobody).
void Wave(eng::Animator* animator, bool waving)
{
    // Comparing with the current value avoids setting the same flag again on each update.
    if (animator != nullptr && animator->HasParameter(kWavingParameter) && animator->GetBool(kWavingParameter) != waving) {
        animator->SetBool(kWavingParameter, waving);
    }
}

// Gives null for no actor, for an actor that is not a player and for a player without animation,
// so customers standing in the area are passed over.
eng::Animator* PlayerAnimator(const InteractionActor* actor)
{
    const auto* player = actor != nullptr ? actor->GetGameObject().GetComponent<PlayerController>() : nullptr;
    const CharacterAnimationController* animation = player != nullptr ? player->Animation() : nullptr;
    return animation != nullptr ? animation->Animator() : nullptr;
}

// Tests the state that is running now, derived types included. A switch that was requested but not
// yet applied does not count, and neither does an object without a state machine.
template <class S>
bool IsIn(const Customer& customer)
{
    const StateMachine* machine = customer.GetGameObject().GetComponent<StateMachine>();
    return machine != nullptr && dynamic_cast<S*>(machine->CurrentState()) != nullptr;
}

/// The counter that keeps the shared state: the area itself, also for a per-actor instance.
HostController& MainOf(HostController& host)
{
    // The area itself has no main and falls back to itself, so callers can use this from either
    // side.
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
    // The first guest keeps the place until RemoveCustomer; a later one is ignored without a
    // message.
    if (!currentCustomer_) {
        currentCustomer_ = &customer;
        EntitySaveSystem::SaveManager::SetDirty(*this, false);
    }
}

void HostController::RemoveCustomer(const Customer& customer)
{
    // Only the guest itself can be cleared, so a call for some other customer leaves the counter's
    // state and its save alone.
    if (currentCustomer_.Get() == &customer) {
        currentCustomer_.Reset();
        EntitySaveSystem::SaveManager::SetDirty(*this, false);
    }
}

void HostController::OnAreaStart()
{
    if (Main() != nullptr) {
        return;  // a per-actor instance: the area keeps the line and the save
    }
    hostAnimator_ = GetGameObject().GetComponentInChildren<eng::Animator>(true);
    EntitySaveSystem::SaveManager::AddListener(*this);
}

void HostController::OnAreaUpdate()
{
    if (Main() != nullptr) {
        return;
    }
    // The line grows and shrinks without the counter's doing: its saved length follows it.
    if (const CustomerQueueController* queue = queueController.Get(); queue != nullptr && queue->QueueSize() != lineSize_) {
        lineSize_ = queue->QueueSize();
        EntitySaveSystem::SaveManager::SetDirty(*this, false);
    }
    const eng::GameObject* attendant = hostCharacter.Get();
    if (attendant != nullptr && attendant->ActiveInHierarchy()) {
        Wave(hostAnimator_.Get(), ActivateProgressBar());
    }
    // A player animator can only come from a current actor with a PlayerController, so both are
    // used below without another test.
    if (eng::Animator* player = PlayerAnimator(CurrentActor())) {
        const auto* walker = CurrentActor()->GetGameObject().GetComponent<PlayerController>();
        Wave(player, ActivateProgressBar() && !walker->IsMoving());
    }
}

void HostController::OnInteractionEnd()
{
    // Comes before the base call, because the player is found through CurrentActor(), which the
    // end of the interaction may clear.
    Wave(PlayerAnimator(CurrentActor()), false);
    TimerInteractionController::OnInteractionEnd();
}

bool HostController::MayRestoreCustomers()
{
    const OnboardingManager* tutorial = OnboardingManager::Instance();
    // A scene without a tutorial counts as having passed it.
    return tutorial == nullptr || tutorial->HasReachedMilestone(kRestoreMilestone);
}

Customer* HostController::SpawnAtSlot(int index)
{
    CustomerManager* manager = CustomerManager::Instance();
    const CustomerQueueController* queue = queueController.Get();
    if (manager == nullptr || queue == nullptr) {
        return nullptr;
    }
    // The park may be full (a lowered cap, or visitors the cap does not count): the rest of the line stays away.
    Customer* customer = manager->SpawnCustomer(queue->GetCustomerPosition(index));
    if (customer != nullptr) {
        // Called for each slot, but only the first customer becomes the guest: from slot 1 on the
        // counter is already taken and AddCustomer does nothing.
        AddCustomer(*customer);
    }
    return customer;
}

// Offers the head of the line to serve again and again, relying on it to take served customers out
// of the line. It stops at a customer who is not available or when serve returns false. The result
// tells whether there is a queue, not whether somebody was served.
bool HostController::ServeFrontOfLine(
    const std::function<bool(CustomerQueueController& queue, Customer& front)>& serve)
{
    CustomerQueueController* queue = queueController.Get();
    if (queue == nullptr) {
        return false;
    }
    // Fixed before the loop, because the line shrinks as customers are served. With 4 in line,
    // reading the size again on each pass would stop after 2.
    const int passes = queue->QueueSize();
    for (int pass = 0; pass < passes; ++pass) {
        Customer* front = queue->GetFirstCustomerInLine();
        if (front == nullptr) {
            continue;
        }
        if (!front->available || !serve(*queue, *front)) {
            break;
        }
    }
    return true;
}

void HostController::LoadCustomers()
{
    CustomerQueueController* queue = queueController.Get();
    // Spawns and adds in slot order from 0, so the line comes back in sequence; the first failed
    // spawn ends it.
    for (int i = 0; i < numOfCustomers_ && queue != nullptr; ++i) {
        Customer* customer = SpawnAtSlot(i);
        if (customer == nullptr) {
            break;
        }
        customer->TryAssignHost(*this);
        if (CustomerTaskController* task = queue->TaskController()) {
            customer->TryAssignTask(*task);
        }
        queue->AddCustomer(*customer);
    }
}

// A batch counter takes anyone and a counter keeps its own customer. Otherwise the customer must
// have no host and be at the head of the line, so the second in line or one promised to another
// counter is refused.
bool HostController::MayTakeAsGuest(const Customer& customer) const
{
    if (allowBatchEntrance || customer.Host() == this) {
        return true;
    }
    const CustomerQueueController* queue = queueController.Get();
    return customer.Host() == nullptr && queue != nullptr && queue->GetFirstCustomerInLine() == &customer;
}

bool HostController::IsHostsCurrentCustomer(const Customer& customer) const
{
    return currentCustomer_.Get() == &customer;
}

void HostController::SaveState(EntitySaveSystem::SavedEntityData& saveData)
{
    if (const CustomerQueueController* queue = queueController.Get()) {
        // Just the length is stored, not who stood there. Without a queue nothing is written, and
        // loading then falls back to 0.
        saveData.SetValue(kCustomersKey, queue->QueueSize());
    }
}

void HostController::LoadSavedState(EntitySaveSystem::SavedEntityData& saveData)
{
    const int saved = saveData.GetValue<int>(kCustomersKey, 0);
    const CustomerQueueController* queue = queueController.Get();
    // No queue means room for nobody, so the clamp below brings the count to 0.
    int capacity = queue != nullptr ? queue->maxCustomers : 0;
    if (capacity < 0) {  // the line takes the park's cap when it starts, which may be after the save is read
        const CustomerManager* manager = CustomerManager::Instance();
        capacity = manager != nullptr ? std::max(0, manager->MaxCustomers()) : 0;
    }
    // With a saved 12 and room for 8, this gives 8 and a warning; a negative saved number becomes
    // 0.
    numOfCustomers_ = std::clamp(saved, 0, capacity);
    if (saved != numOfCustomers_) {
        eng::log::Warn("[HostController] {}: the save has {} customers in line, {} fit; {} come back",
                       GetGameObject().Name(), saved, capacity, numOfCustomers_);
    }
    const StageManager* stages = StageManager::Instance();
    // Customers come back only with a current stage, with the tutorial far enough along and with
    // an empty line. The last condition keeps a load from adding a second line to one already
    // standing.
    if (numOfCustomers_ > 0 && stages != nullptr && stages->CurrentStage() != nullptr && MayRestoreCustomers() &&
        queue != nullptr && queue->GetFirstCustomerInLine() == nullptr) {
        LoadCustomers();
    }
}

bool HostController::TryAssignTask(Customer& /*customer*/)
{
    // The plain counter accepts everybody, so OnTimeout releases and counts its guest each time.
    return true;
}

bool HostController::TimerEnabled() const
{
    // The const_cast is there because MainOf takes a non-const reference; nothing is changed
    // through it here.
    auto& self = MainOf(const_cast<HostController&>(*this));
    if (!TimerInteractionController::TimerEnabled() || !(self.HasGuest() || self.allowBatchEntrance)) {
        return false;
    }
    const CustomerQueueController* queue = self.queueController.Get();
    const Customer* front = queue != nullptr ? queue->GetFirstCustomerInLine() : nullptr;
    // Time runs only while the head of the line is in the request state, not while it is still
    // walking up or waiting for a counter.
    return front != nullptr && IsIn<CustomerRequestServiceState>(*front);
}

void HostController::OnTimeout()
{
    HostController& self = MainOf(*this);
    CustomerQueueController* queue = self.queueController.Get();
    // With an empty line even a batch counter falls through to the single guest below.
    if (self.allowBatchEntrance && queue != nullptr && queue->QueueSize() > 0) {
        self.TryAssignTaskInBatch();
        EntitySaveSystem::SaveManager::SetDirty(self, false);
        return;
    }
    Customer* current = self.currentCustomer_.Get();
    // The guest is let go only after its task was accepted. On a refusal, such as a full ride, it
    // stays and is tried again at the next timeout.
    if (current != nullptr && self.TryAssignTask(*current)) {
        self.RemoveCustomer(*current);
        self.CustomerServed();
    }
    EntitySaveSystem::SaveManager::SetDirty(self, false);
}

void HostController::OnInteractionBegin()
{
    TimerInteractionController::OnInteractionBegin();
    InteractionActor* actor = CurrentActor();
    // A player who steps in has no Customer, so for players only the base call takes effect.
    Customer* customer = actor != nullptr ? actor->GetGameObject().GetComponent<Customer>() : nullptr;
    if (customer == nullptr || IsIn<CustomerLeaveParkState>(*customer)) {
        return;
    }
    HostController& self = MainOf(*this);
    CustomerQueueController* queue = self.queueController.Get();
    Customer* served = customer;
    if (self.allowBatchEntrance && queue != nullptr) {
        // In batch mode it does not matter who touched the area: the head of the line becomes the
        // guest, or nobody if the line is empty.
        served = queue->GetFirstCustomerInLine();
    }
    if (served != nullptr && self.MayTakeAsGuest(*served)) {
        self.AddCustomer(*served);
    }
    if (queue != nullptr) {
        // Runs even when the customer was not taken as a guest, so the line is brought up to date
        // on any customer's arrival.
        queue->UpdateQueue();
    }
}

void AttractionHostController::OnCreate()
{
    // A ride that was set beforehand is kept; the search upwards is for counters without one.
    if (!attractionController) {
        attractionController = GetGameObject().GetComponentInParent<AttractionController>(true);
    }
}

bool AttractionHostController::TimerEnabled() const
{
    const auto* self = dynamic_cast<const AttractionHostController*>(Main());
    // The ride is read from the area; if this object has no main of this type, its own reference
    // is used.
    const AttractionController* ride = (self != nullptr ? self : this)->attractionController.Get();
    return HostController::TimerEnabled() && ride != nullptr && !ride->IsPlaying() && ride->CurrentPuke() == nullptr;
}

bool AttractionHostController::ActivateProgressBar() const
{
    const auto* self = dynamic_cast<const AttractionHostController*>(Main());
    const AttractionHostController& area = self != nullptr ? *self : *this;
    // Ride and queue both come from the area, so a per-actor instance shows the bar by the same
    // conditions. On top of the base rule it needs a free seat, somebody in line, and a ride that
    // is neither running nor soiled.
    AttractionController* ride = area.attractionController.Get();
    const CustomerQueueController* queue = area.queueController.Get();
    return HostController::ActivateProgressBar() && ride != nullptr && ride->HasFreeSeat() && queue != nullptr &&
           queue->QueueSize() > 0 && !ride->IsPlaying() && ride->CurrentPuke() == nullptr;
}

// Unlike the base version, this assigns no host: restored customers start in the queue state, and
// the one at the head is then offered to the counters in the usual way.
void AttractionHostController::LoadCustomers()
{
    CustomerQueueController* queue = queueController.Get();
    auto* task = GetGameObject().GetComponentInParent<CustomerTaskController>(true);
    for (int i = 0; i < NumOfCustomers() && queue != nullptr; ++i) {
        Customer* customer = SpawnAtSlot(i);
        if (customer == nullptr) {
            break;
        }
        if (task != nullptr && customer->TryAssignTask(*task)) {
            queue->AddCustomer(*customer);
            customer->SwitchState<CustomerQueueState>();
            continue;
        }
        // SpawnAtSlot may have made this customer the guest, so the counter lets go of it before
        // it is destroyed.
        RemoveCustomer(*customer);
        if (CustomerManager* manager = CustomerManager::Instance()) {
            manager->RemoveCustomer(*customer);  // else the park would count it while it is gone
        }
        GetEngine().Destroy(customer->GetGameObject());
    }
}

bool AttractionHostController::Seat(Customer& customer)
{
    AttractionController* ride = attractionController.Get();
    auto* rider = dynamic_cast<ParkCustomer*>(&customer);
    // The seat index test comes last and turns away a customer who already holds a seat, so one
    // customer cannot take up two.
    if (ride == nullptr || rider == nullptr || !rider->TryAssignAttraction(*ride) || rider->SeatIndex() >= 0) {
        return false;
    }
    AttractionController::Seat* seat = ride->GetAvailableSeat();
    if (seat == nullptr) {
        return false;
    }
    // Both sides are recorded: the seat knows its customer, and the customer keeps the index by
    // which the riding state finds the seat again.
    rider->SetSeatIndex(ride->IndexOf(seat));
    seat->AssignCustomer(*rider);
    // The ties to the queue and the counter are cut before the walk to the ride begins, which
    // needs just the assigned ride.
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
    // A front customer without a free seat is looked at again by the next pass.
    return ServeFrontOfLine([this](CustomerQueueController& /*queue*/, Customer& front) {
        if (Seat(front)) {
            // Counted here because the batch branch of OnTimeout does not count; single service is
            // counted there instead.
            CustomerServed();
        }
        return true;
    });
}

bool ParkEntranceHostController::TryAssignTask(Customer& customer)
{
    AttractionsManager* rides = AttractionsManager::Instance();
    // The choice of ride is left to the manager; without one the guest is refused and stays at the
    // counter.
    return rides != nullptr && rides->AssignCustomerToAttraction(customer);
}

bool ParkEntranceHostController::ActivateProgressBar() const
{
    const auto* self = dynamic_cast<const ParkEntranceHostController*>(Main());
    // The line is the area's own, while the park and the rides are looked up globally; a missing
    // one hides the bar.
    const CustomerQueueController* queue = (self != nullptr ? self : this)->queueController.Get();
    const CustomerManager* park = CustomerManager::Instance();
    const AttractionsManager* rides = AttractionsManager::Instance();
    return HostController::ActivateProgressBar() && park != nullptr && !park->IsParkFull() && rides != nullptr &&
           rides->CheckAvailableQueue() && queue != nullptr && queue->QueueSize() > 0;
}

bool ParkEntranceHostController::TryAssignTaskInBatch()
{
    return ServeFrontOfLine([this](CustomerQueueController& queue, Customer& front) {
        // A refusal ends the batch, since false stops ServeFrontOfLine. With 3 in line and room
        // for 2, two are counted and removed and the third stays at the head.
        if (!TryAssignTask(front)) {
            return false;
        }
        CustomerServed();
        // Taking the customer out here moves the next one to the front for the following pass.
        queue.RemoveCustomer(front);
        return true;
    });
}

void BalconHostGuestController::OnStart()
{
    if (!BalconHostController) {
        BalconHostController = GetGameObject().GetComponentInParent<HostController>(true);
    }
}

void BalconHostGuestController::OnInteractionBegin()
{
    InteractionController::OnInteractionBegin();
    InteractionActor* actor = CurrentActor();
    Customer* customer = actor != nullptr ? actor->GetGameObject().GetComponent<Customer>() : nullptr;
    auto* guest = dynamic_cast<BalconHostGuestController*>(Main());
    HostController* host = (guest != nullptr ? guest : this)->BalconHostController.Get();
    // Applies the host's own rule, so a customer who walks up out of turn is not registered;
    // AddCustomer also ignores a newcomer while the host has a guest.
    if (customer != nullptr && host != nullptr && host->MayTakeAsGuest(*customer)) {
        host->AddCustomer(*customer);
    }
}
