/*
 * Holds references to the stage's rides and uses them to place customers and to answer counts and
 * lookups. The list is rebuilt whenever a stage has loaded, and listeners are told once it is
 * complete. An ordinary customer gets a ride by shuffling the list, choosing among the rides that
 * can take someone and joining that ride's line; a VIP's ride comes from the VIP manager but joins
 * through the same SendToAttraction. The break counter is the one value saved here.
 */
#include "game/park/rides/AttractionsManager.h"

#include "engine/scene/Engine.h"
#include "game/framework/save/SaveManager.h"
#include "game/framework/save/SavedEntityData.h"
#include "game/framework/stage/StageManager.h"
#include "game/framework/util/ListExtension.h"
#include "game/park/customers/Customer.h"
#include "game/park/customers/CustomerQueueController.h"
#include "game/park/customers/CustomerStates.h"
#include "game/park/customers/CustomerTaskController.h"
#include "game/park/rides/AttractionController.h"
#include "game/services/offers/VIPCustomerManager.h"

#include <memory>

namespace {

const CustomerQueueController* QueueOf(const AttractionController& ride)
{
    return ride.QueueController();
}

int QueueSizeOf(const AttractionController& ride)
{
    const CustomerQueueController* queue = QueueOf(ride);
    return queue != nullptr ? queue->QueueSize() : 0;
}

/// Unlocked, working, and with a queue that has room. A burned ride counts as broken even when its broken flag was
/// lost (an older save), since it has nothing to ride.
bool CanTake(const AttractionController& ride)
{
    const CustomerQueueController* queue = QueueOf(ride);
    return !ride.IsBroken() && !ride.IsBurned() && ride.Unlocked() && queue != nullptr && !queue->IsQueueFull();
}

}  // namespace

ListExtension& AttractionsManager::Shuffler(eng::Engine& engine)
{
    return ListExtension::Of(engine);
}

void AttractionsManager::OnCreate()
{
    EntitySaveSystem::SaveManager::AddListener(*this);
}

void AttractionsManager::OnEnable()
{
    // Without a stage manager at this moment nothing is connected, and the list stays as it is
    // until CollectAttractions runs some other way.
    if (StageManager* stages = StageManager::Instance()) {
        stageLoaded_ = stages->OnStageLoaded().Connect([this](StageManager&) { CollectAttractions(); });
    }
}

void AttractionsManager::OnDisable()
{
    stageLoaded_.Reset();
}

void AttractionsManager::CollectAttractions()
{
    // Starts from empty so that rides of an earlier stage do not linger or appear twice.
    attractions.clear();
    for (AttractionController* ride : GetEngine().FindObjectsOfType<AttractionController>(true)) {
        attractions.emplace_back(ride);
    }
    onAttractionsAvailable_.Emit();
}

// Picks the ride with the longest queue that still has room; null when no ride can take a
// customer.
AttractionController* AttractionsManager::ChooseAttraction() const
{
    AttractionController* choice = nullptr;
    for (const eng::Ref<AttractionController>& ref : attractions) {
        AttractionController* ride = ref.Get();
        if (ride == nullptr || !CanTake(*ride)) {
            continue;
        }
        // On a tie the later ride wins: queues of 2, 4 and 4 give the third. The shuffle before
        // the call is what makes that choice random among equals.
        if (choice == nullptr || QueueSizeOf(*ride) >= QueueSizeOf(*choice)) {
            choice = ride;
        }
    }
    return choice;
}

bool AttractionsManager::AssignCustomerToAttraction(Customer& customer)
{
    // Shuffles the member list itself, so no code may rely on the order of the rides or keep an
    // index into it.
    Shuffler(GetEngine()).Shuffle(attractions);
    AttractionController* ride = ChooseAttraction();
    return ride != nullptr && SendToAttraction(customer, *ride);
}

bool AttractionsManager::AssignVIPCustomerToAttraction(Customer& customer)
{
    VIPCustomerManager* vip = VIPCustomerManager::Instance();
    // The ride does not come from the list, so neither CanTake nor the longest-queue rule plays a
    // part here.
    AttractionController* ride = vip != nullptr ? vip->GetRandomVIPAttraction() : nullptr;
    return ride != nullptr && SendToAttraction(customer, *ride);
}

bool AttractionsManager::SendToAttraction(Customer& customer, AttractionController& ride)
{
    TicketController* ticket = ride.GetTicketController();
    // The ticket controller's queue comes first; the ride's own queue stands in when there is no
    // ticket controller or it has no queue.
    CustomerQueueController* queue = ticket != nullptr && ticket->queueController.Get() != nullptr
                                         ? ticket->queueController.Get()
                                         : ride.QueueController();
    auto* parkCustomer = dynamic_cast<ParkCustomer*>(&customer);
    // The assignment is tried last, after the null checks, so a customer without a line to join is
    // not assigned. Up to here the customer still has its old task and host, and a refusal leaves
    // both in place.
    if (queue == nullptr || parkCustomer == nullptr || !parkCustomer->TryAssignAttraction(ride)) {
        return false;  // a ride without a queue has no line to join
    }
    // The old task goes before the ticket task is tried, or the removal would take the new one.
    // The state changes last, when the customer is already in the line.
    customer.RemoveTask();
    customer.RemoveHost();
    if (ticket != nullptr) {
        customer.TryAssignTask(*ticket);
    }
    queue->AddCustomer(customer);
    customer.SwitchState<CustomerQueueState>();
    return true;
}

// Broken and burned rides count here, unlike in CanTake, so true does not promise that
// ChooseAttraction finds a ride.
bool AttractionsManager::CheckAvailableQueue() const
{
    for (const eng::Ref<AttractionController>& ref : attractions) {
        const AttractionController* ride = ref.Get();
        const CustomerQueueController* queue = ride != nullptr ? QueueOf(*ride) : nullptr;
        if (ride != nullptr && ride->Unlocked() && queue != nullptr && !queue->IsQueueFull()) {
            return true;
        }
    }
    return false;
}

int AttractionsManager::GetEntryCostumer() const
{
    int total = 0;
    for (const eng::Ref<AttractionController>& ref : attractions) {
        if (const AttractionController* ride = ref.Get(); ride != nullptr && ride->Unlocked()) {
            // A ride with 3 queued and 8 active seats and another with 0 and 4 give 15 together.
            total += QueueSizeOf(*ride) + ride->GetNumberOfSeatsActive();
        }
    }
    return total;
}

int AttractionsManager::GetUnlockedAttractionsTimesQueueSize() const
{
    int total = 0;
    for (const eng::Ref<AttractionController>& ref : attractions) {
        if (const AttractionController* ride = ref.Get(); ride != nullptr && ride->Unlocked()) {
            const CustomerQueueController* queue = QueueOf(*ride);
            // The seat figure and the queue limit are added, not multiplied: 6 and 10 give 16. A
            // ride without a queue adds its seat figure alone.
            total += ride->GetNumberOfSeatsNotAvalible() + (queue != nullptr ? queue->maxCustomers : 0);
        }
    }
    return total;
}

int AttractionsManager::GetNumberOfRideSeatsUnlocked() const
{
    int total = 0;
    for (const eng::Ref<AttractionController>& ref : attractions) {
        if (const AttractionController* ride = ref.Get(); ride != nullptr && ride->Unlocked()) {
            total += ride->GetNumberOfSeatsActive();
        }
    }
    return total;
}

int AttractionsManager::GetTotalUnlockedSeats() const
{
    int total = 0;
    for (const eng::Ref<AttractionController>& ref : attractions) {
        if (const AttractionController* ride = ref.Get(); ride != nullptr && ride->Unlocked()) {
            // The same seat figure as in GetUnlockedAttractionsTimesQueueSize, without the queue
            // limits.
            total += ride->GetNumberOfSeatsNotAvalible();
        }
    }
    return total;
}

int AttractionsManager::GetNumberOfAttactionsUnlocked() const
{
    int total = 0;
    for (const eng::Ref<AttractionController>& ref : attractions) {
        if (const AttractionController* ride = ref.Get(); ride != nullptr && ride->Unlocked()) {
            ++total;
        }
    }
    return total;
}

AttractionController* AttractionsManager::GetBrokenAttraction() const
{
    // Returns the first match in the current order, so with several broken rides the answer can
    // change after a shuffle.
    for (const eng::Ref<AttractionController>& ref : attractions) {
        if (AttractionController* ride = ref.Get(); ride != nullptr && ride->IsBroken()) {
            return ride;
        }
    }
    return nullptr;
}

AttractionController* AttractionsManager::GetBurnedAttraction() const
{
    for (const eng::Ref<AttractionController>& ref : attractions) {
        if (AttractionController* ride = ref.Get(); ride != nullptr && ride->IsBurned()) {
            return ride;
        }
    }
    return nullptr;
}

AttractionController* AttractionsManager::GetAttraction(const AttractionData& data) const
{
    for (const eng::Ref<AttractionController>& ref : attractions) {
        // Matches by id rather than by address, so a copy of the record finds the ride too.
        if (AttractionController* ride = ref.Get(); ride != nullptr && ride->attractionData.id == data.id) {
            return ride;
        }
    }
    return nullptr;
}

std::vector<AttractionController*> AttractionsManager::GetAllAttractions() const
{
    std::vector<AttractionController*> all;
    for (const eng::Ref<AttractionController>& ref : attractions) {
        // References that no longer resolve are dropped, so the result can be shorter than the
        // list.
        if (AttractionController* ride = ref.Get()) {
            all.push_back(ride);
        }
    }
    return all;
}

void AttractionsManager::IncrementBreakCounter()
{
    ++breakCounter_;
    // The counter reaches the save only through SaveState, so each change has to mark this object
    // dirty.
    EntitySaveSystem::SaveManager::SetDirty(*this, false);
}

void AttractionsManager::SaveState(EntitySaveSystem::SavedEntityData& saveData)
{
    saveData.SetValue(kBreakCounterKey, breakCounter_);
}

void AttractionsManager::LoadSavedState(EntitySaveSystem::SavedEntityData& saveData)
{
    // The current count is the fallback, so a save without the key leaves it unchanged.
    breakCounter_ = saveData.GetValue<int>(kBreakCounterKey, breakCounter_);
}
