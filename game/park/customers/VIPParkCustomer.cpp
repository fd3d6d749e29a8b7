/*
 * Takes the VIP visitor from idle to its ride and drops money piles along the way. Enabling it
 * connects the signals and enters the idle state; the offer's reward signal then asks for a ride,
 * triggers the animation and starts the tipping routine. That routine wakes at intervals and drops
 * piles when the visitor's state allows it. Disabling undoes the connections, the ride and the
 * routine, so that the next enabling starts afresh.
 */
#include "game/park/customers/VIPParkCustomer.h"

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "game/framework/economy/CurrencyData.h"
#include "game/framework/util/StateMachine.h"
#include "game/park/customers/CustomerAnimationController.h"
#include "game/park/customers/CustomerStates.h"
#include "game/park/rides/AttractionsManager.h"
#include "game/player/carrying/ResourceGenerator.h"
#include "game/player/carrying/ResourceGeneratorManager.h"
#include "game/services/offers/VIPCustomerController.h"
#include "game/services/offers/VIPCustomerManager.h"

void VIPParkCustomer::OnEnable()
{
    Listen();
    SwitchState<VIPParkCustomerIdleState>();
}

void VIPParkCustomer::OnStart()
{
    Listen();  // a model or an offer set after it was enabled
}

void VIPParkCustomer::Listen()
{
    // One check stands for both clip signals, since they are connected together. A source not
    // found yet is tried again on the next call, and a live connection is not doubled.
    if (!enterAttraction_.Connected()) {
        if (auto* animation = GetGameObject().GetComponentInChildren<CustomerAnimationController>(true)) {
            enterAttraction_ = animation->OnTryEnterAttraction().Connect([this] { TryEnterAttraction(); });
            startAttraction_ = animation->OnTryStartAttraction().Connect([this] { TryStartAttraction(); });
        }
    }
    if (!rewardsGiven_.Connected()) {
        if (VIPCustomerController* offer = customerController.Get()) {
            rewardsGiven_ = offer->OnRewardsGiven().Connect([this] { StartBehaviour(); });
        }
    }
}

void VIPParkCustomer::OnDisable()
{
    enterAttraction_.Reset();
    startAttraction_.Reset();
    rewardsGiven_.Reset();
    RemoveAttraction();  // the ride and the seat
    StopRoutine(tips_);
    tips_ = {};
    // Stopping the routine from outside does not clear this flag; left set, it would keep
    // StartBehaviour from starting the tips after the next enabling.
    tipping_ = false;
}

void VIPParkCustomer::StartBehaviour()
{
    if (Attraction() != nullptr) {
        return;
    }
    if (AttractionsManager* rides = AttractionsManager::Instance()) {
        rides->AssignVIPCustomerToAttraction(*this);
    }
    if (auto* animator = GetGameObject().GetComponentInChildren<eng::Animator>()) {
        animator->SetTrigger("Start");
    }
    if (!tipping_) {  // woken again without a ride: the tips already running go on
        tipping_ = true;
        tips_ = StartRoutine(Tips());
    }
}

bool VIPParkCustomer::CanGenerateMoney() const
{
    if (isInQueue) {
        return false;
    }
    const auto* machine = GetGameObject().GetComponent<StateMachine>();
    const State* current = machine != nullptr ? machine->CurrentState() : nullptr;
    // Without a state machine or a current state both casts give null, so tips are allowed.
    return dynamic_cast<const VIPParkCustomerIdleState*>(current) == nullptr &&
           dynamic_cast<const CustomerRidingAttactionState*>(current) == nullptr;
}

eng::Routine VIPParkCustomer::Tips()
{
    while (true) {
        VIPCustomerManager* manager = VIPCustomerManager::Instance();
        if (manager == nullptr) {
            tipping_ = false;
            co_return;  // the offer is gone for this run
        }
        // The wait comes before the drop: with a value of 5, the first tips can fall 5 seconds
        // after the routine starts. The value is read anew on each pass.
        co_await eng::WaitSeconds(manager->PilesSpawnFrequency());
        if (CanGenerateMoney()) {
            GenerateTips();
        }
    }
}

void VIPParkCustomer::GenerateTips()
{
    VIPCustomerManager* manager = VIPCustomerManager::Instance();
    ResourceGenerator* generator = moneyGenerator.Get();
    ResourceGeneratorManager* kinds = ResourceGeneratorManager::Instance();
    if (manager == nullptr || generator == nullptr || kinds == nullptr) {
        return;
    }
    const IdleFramework::CurrencyAmount& tip = manager->VIPTipsAmount();
    const auto& currency = tip.GetCurrencyData();
    std::shared_ptr<::ResourceType> kind;
    if (currency == nullptr || !kinds->TryGetResource(currency->Id(), kind) || kind == nullptr) {
        return;
    }
    // A spawn number of 2.5 makes three piles (made = 0, 1, 2); zero or less makes none.
    for (int made = 0; static_cast<float>(made) < manager->PilesSpawnNumber(); ++made) {
        generator->ResourceType(kind);
        IdleFramework::CurrencyAmount pile = tip.Clone();  // the generator consumes what it is given
        generator->Generate(pile, {});
    }
}
