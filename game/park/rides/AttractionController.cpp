/*
 * Runs one park ride from boarding to release, together with its breakdowns, fires and saved
 * state. Customers are assigned to open seats, and once those are all occupied a timed routine
 * plays the ride, sends the riders on, frees the seats, rolls for a breakdown and asks the queue
 * to update. A breakdown starts a second routine that repeatedly rolls for fire, and a fire leads
 * to the burned state, which a repair or rebuild clears. The flags for broken, burned, playing and
 * burning tie these paths together, so the order in which they change matters. Signals from the
 * unlock, upgrade, repair and rebuild components are connected while the ride is enabled.
 */
#include "game/park/rides/AttractionController.h"

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "game/framework/save/SaveManager.h"
#include "game/framework/save/SavedEntityData.h"
#include "game/framework/stage/StageManager.h"
#include "game/park/customers/Customer.h"
#include "game/park/customers/CustomerQueueController.h"
#include "game/park/customers/CustomerStates.h"
#include "game/park/customers/VIPParkCustomer.h"
#include "game/park/restrooms/PukeController.h"
#include "game/park/restrooms/ToiletManager.h"
#include "game/park/rides/AttractionFixingController.h"
#include "game/park/rides/AttractionPaymentController.h"
#include "game/park/rides/AttractionReconstructionController.h"
#include "game/park/rides/AttractionSeatUpgradeController.h"
#include "game/park/rides/AttractionsManager.h"
#include "game/park/rides/BreakdownRandom.h"
#include "game/park/stores/StoreManager.h"
#include "game/park/zones/ZoneManager.h"
#include "game/player/navigation/NavMeshController.h"
#include "game/progression/tutorial/OnboardingManager.h"
#include "game/progression/unlocks/UnlockableController.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "game/services/analytics/CustomEventsID.h"

#include <algorithm>
#include <typeinfo>

namespace {

/// Milestones count as reached without a tutorial in the scene, as they do once it is complete or switched off.
bool MilestoneReached(const char* milestone)
{
    const OnboardingManager* tutorial = OnboardingManager::Instance();
    return tutorial == nullptr || tutorial->HasReachedMilestone(milestone);
}

// Without a tutorial in the scene this answers false, while MilestoneReached answers true. The
// shortened fire checks therefore need a tutorial that is present and ignored.
bool TutorialIgnored()
{
    const OnboardingManager* tutorial = OnboardingManager::Instance();
    return tutorial != nullptr && tutorial->Ignore();
}

// Accepts null so that optional scene objects need no check at the call, and skips SetActive when
// the object's own flag already matches.
void SetShown(eng::GameObject* object, bool shown)
{
    if (object != nullptr && object->ActiveSelf() != shown) {
        object->SetActive(shown);
    }
}

}  // namespace

// Seats.

bool AttractionController::Seat::Active() const
{
    const eng::GameObject* object = seatTransform.Get();
    return object != nullptr && object->ActiveSelf();
}

// Looks at the assignment, not at isOccupied, so a seat is reserved from the moment a customer is
// assigned, while they are still on their way.
bool AttractionController::Seat::Available() const
{
    return customer.Get() == nullptr && Active();
}

// The answer is about the seat, not about `c`: a different customer asking about a taken seat also
// gets true, and changes nothing.
bool AttractionController::Seat::TryOccupySeat(const Customer& c)
{
    if (customer.Get() == &c) {
        isOccupied = true;
    }
    return isOccupied;
}

void AttractionController::Seat::RemoveCustomer()
{
    // Either condition is enough, because a customer destroyed while seated leaves the reference
    // null with isOccupied still true.
    if (customer.Get() != nullptr || isOccupied) {
        customer.Reset();
        isOccupied = false;
    }
}

// The offset is added as it stands, without turning it with the seat: a position of (4, 1, 2) with
// the default offset gives (4, 1.6, 2). With no position object the result is the bare offset.
glm::vec3 AttractionController::Seat::GetSeatSittingPos() const
{
    const eng::GameObject* position = seatPosition.Get();
    return (position != nullptr ? position->GetTransform().Position() : glm::vec3(0.0f)) + seatTransformOffset;
}

// Wiring.

void AttractionController::OnCreate()
{
    EntitySaveSystem::SaveManager::AddListener(*this);
    unlockable_ = GetGameObject().GetComponent<UnlockableController>();
}

// Connects to whichever components are wired; a missing one just leaves its connection empty. The
// connections are members, so OnDisable can drop them and the next enable makes them anew.
void AttractionController::OnEnable()
{
    if (UnlockableController* unlockable = unlockable_.Get()) {
        // Payment only triggers the unlock; the navigation mesh and analytics work waits for the
        // unlock signal below.
        costPaid_ = unlockable->OnCostPaid().Connect([](UnlockableController& sender) { sender.Unlock(); });
        unlocked_ = unlockable->OnUnlock().Connect([this](UnlockableController&) { UnlockHandler(); });
    }
    if (UpgradableController* seatUpgrade = seatUpgradeController.Get()) {
        seatLevelUp_ = seatUpgrade->OnLevelUp().Connect([this] {
            // The upgrade's number is a step added to the open seats, not a new total. An
            // upgradable of another type yields null here and opens nothing.
            if (const AttractionSeatUpgradeController* upgrade = SeatUpgrade()) {
                SetNumOfSeats(upgrade->NumOfSeatsPerLevel());
            }
        });
    }
    if (AttractionFixingController* area = fixingArea.Get()) {
        fixing_ = area->OnAttractionFixing().Connect([this] { FixingRide(); });
    }
    if (AttractionReconstructionController* rebuild = reconstructionController.Get()) {
        reconstruct_ = rebuild->OnReconstruct().Connect([this] { ReconstructRide(); });
    }
    // Routines end with the component: a ride switched off and on while broken checks for fire again.
    if (isBroken_ && !isBurned_ && !fireChecks_) {
        StartFireChecks();
    }
}

void AttractionController::OnDisable()
{
    costPaid_.Reset();
    unlocked_.Reset();
    seatLevelUp_.Reset();
    fixing_.Reset();
    reconstruct_.Reset();
    // The handle must be emptied because OnEnable reads a filled one as checks still running and
    // would not start them again.
    fireChecks_ = {};
    // The routine that would have cleared this flag has ended with the component. Left true, it
    // would make StartFireChecks return early from then on.
    burning_ = false;
}

void AttractionController::OnStart()
{
    // The lamp follows the flag as it stands at start, so a ride already marked broken does not
    // begin with the available lamp.
    ChangeMaterialAtIndex(kLampSlot, isBroken_ ? notAvaliableMaterial : avaliableMaterial);
    if (Unlocked()) {
        UpdateNavMesh();
    }
}

void AttractionController::UnlockHandler()
{
    UpdateNavMesh();
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) {
        // The event carries the id of a CustomEventsID on this object when there is one, otherwise
        // the id from the ride's data.
        const auto* id = GetGameObject().GetComponent<CustomEventsID>();
        analytics->UnlockCustomEvent(id != nullptr ? id->ID() : attractionData.id);
    }
}

void AttractionController::UpdateNavMesh()
{
    StageManager* stages = StageManager::Instance();
    eng::GameObject* stage = stages != nullptr ? stages->CurrentStage() : nullptr;
    if (stage == nullptr) {
        return;
    }
    if (auto* nav = stage->GetComponentInChildren<NavMeshController>(true)) {
        nav->UpdateNavMesh();
    }
}

bool AttractionController::Unlocked() const
{
    const UnlockableController* unlockable = unlockable_.Get();
    return unlockable != nullptr && unlockable->Unlocked();
}

eng::GameObject* AttractionController::FixingAreaTransform() const
{
    if (eng::GameObject* spot = fixingAreaTransform.Get()) {
        return spot;
    }
    AttractionFixingController* area = fixingArea.Get();
    return area != nullptr ? &area->GetGameObject() : nullptr;
}

// Seat queries.

AttractionController::Seat* AttractionController::GetAvailableSeat()
{
    // A burned ride has nothing to sit on, even if its broken flag was lost.
    if (!Unlocked() || isBroken_ || isBurned_) {
        return nullptr;
    }
    // Open seats are the first currentNumOfSeats entries of the list, so the scan can stop at the
    // first closed index. The returned pointer points into the vector and holds only while `seats`
    // is not resized.
    for (int i = 0; i < MaxNumOfSeats() && IsOpen(i); ++i) {
        if (seats[static_cast<std::size_t>(i)].Available()) {
            return &seats[static_cast<std::size_t>(i)];
        }
    }
    return nullptr;
}

// Works by address: a pointer inside the vector's storage gives its distance from the start, so
// the third seat gives 2. A copy of a seat lies outside that range and gives -1.
int AttractionController::IndexOf(const Seat* seat) const
{
    if (seat == nullptr || seats.empty() || seat < seats.data() || seat >= seats.data() + seats.size()) {
        return -1;
    }
    return static_cast<int>(seat - seats.data());
}

// This query has a side effect: each positive answer emits the signal again. It compares addresses
// over the whole list, closed seats included, and an assigned customer counts before arriving.
bool AttractionController::IsCustomersAttraction(const Customer& customer)
{
    const bool ours =
        std::any_of(seats.begin(), seats.end(), [&](const Seat& s) { return s.customer.Get() == &customer; });
    if (ours) {
        onHasCustomers_.Emit(*this);
    }
    return ours;
}

// Counts arrivals rather than assignments, so the ride waits for customers who are still walking
// to their seats. Inactive seats are passed over, and with no open active seat both this and
// IsAttractionEmpty answer true.
bool AttractionController::IsAttractionFull() const
{
    for (int i = 0; i < MaxNumOfSeats() && IsOpen(i); ++i) {
        const Seat& seat = seats[static_cast<std::size_t>(i)];
        if (seat.Active() && !seat.isOccupied) {
            return false;
        }
    }
    return true;
}

bool AttractionController::IsAttractionEmpty() const
{
    for (int i = 0; i < MaxNumOfSeats() && IsOpen(i); ++i) {
        const Seat& seat = seats[static_cast<std::size_t>(i)];
        if (seat.Active() && seat.isOccupied) {
            return false;
        }
    }
    return true;
}

int AttractionController::GetNumberOfSeatsActive() const
{
    int count = 0;
    for (int i = 0; i < MaxNumOfSeats() && IsOpen(i); ++i) {
        const Seat& seat = seats[static_cast<std::size_t>(i)];
        count += seat.Active() && seat.customer.Get() != nullptr ? 1 : 0;
    }
    return count;
}

// Customers play no part in this count. With three open active seats and one customer assigned it
// gives 3, where GetNumberOfSeatsActive gives 1.
int AttractionController::GetNumberOfSeatsNotAvalible() const
{
    int count = 0;
    for (int i = 0; i < MaxNumOfSeats() && IsOpen(i); ++i) {
        count += seats[static_cast<std::size_t>(i)].Active() ? 1 : 0;
    }
    return count;
}

// The ride cycle.

void AttractionController::TryStartAttraction()
{
    // The isPlaying_ half keeps a second RideRoutine from starting, since the seats stay occupied
    // for the whole ride.
    if (!IsAttractionFull() || isPlaying_) {
        return;
    }
    // Listeners run before the flag is set, so IsPlaying() still answers false to them.
    onStart_.Emit(*this);
    isPlaying_ = true;
    if (eng::Animator* animator = attractionAnimator.Get()) {
        animator->SetBool("playing", true);
    }
    ChangeMaterialAtIndex(kLampSlot, notAvaliableMaterial);
    StartRoutine(RideRoutine());
}

// Adds up frame times until timeRiding is reached: 10 seconds at 0.25 per frame takes 40 frames. A
// time of zero or less skips the wait and goes straight to the release.
eng::Routine AttractionController::RideRoutine()
{
    float elapsed = 0.0f;
    while (elapsed < attractionData.timeRiding) {
        co_await eng::NextFrame();
        elapsed += GetEngine().GetTime().DeltaTime();
    }
    if (eng::Animator* animator = attractionAnimator.Get()) {
        animator->SetBool("playing", false);
    }
    ChangeMaterialAtIndex(kLampSlot, notAvaliableMaterial);
    ReleaseCustomers();
    // Emitted after the release, so listeners find the seats freed, isPlaying_ false and the
    // breakdown roll already made.
    onStop_.Emit(*this);
}

// Ends a ride in a fixed order: riders are sent on, seats are cleared, the breakdown is rolled,
// and the queue is told last.
void AttractionController::ReleaseCustomers()
{
    bool sickness = false;
    // The riders are held by handle: a decision may send one off in a way that destroys another.
    std::vector<eng::Ref<Customer>> riders;
    for (const Seat& seat : seats) {
        riders.push_back(seat.customer);
    }
    for (const eng::Ref<Customer>& held : riders) {
        // The cast gives null for an empty seat, a destroyed rider or a customer of another type.
        // Those get no decision here, but their seats are still cleared below.
        if (auto* rider = dynamic_cast<ParkCustomer*>(held.Get())) {
            ReleaseRider(*rider, sickness);
        }
    }
    // The riders keep their ride: leaving it, they step out at its exit.
    for (Seat& seat : seats) {
        seat.RemoveCustomer();
    }
    // Must come before the breakdown roll: BreakAttraction switches the lamp back to not
    // available, and the reverse order would show a broken ride as available.
    ChangeMaterialAtIndex(kLampSlot, avaliableMaterial);
    CheckIfIsBroken();
    isPlaying_ = false;
    ++cyclesRun_;
    if (CustomerQueueController* queue = queueController.Get()) {
        // Comes last so that the queue sees freed seats and a settled isBroken_; after a breakdown
        // GetAvailableSeat gives it nothing.
        queue->UpdateQueue();
    }
}

// The choices are tried in order, and the first that applies ends the decision: sickness, then a
// store, then a toilet, then leaving the park.
void AttractionController::ReleaseRider(ParkCustomer& rider, bool& sickness)
{
    // typeid matches the exact type, so a class derived from VIPParkCustomer would go through the
    // ordinary choices. A VIP leaves at once, without a roll.
    if (typeid(rider) == typeid(VIPParkCustomer)) {
        rider.SwitchState<CustomerLeaveParkState>();
        return;
    }
    // At most one rider per release gets sick, and none while a mess still lies at the ride.
    if (CurrentPuke() == nullptr && !sickness) {
        const float roll = GetEngine().SharedRandom().Range(1.0f, 100.0f);
        // A pukeChance of 5 needs a roll above 95, and a chance of 0 cannot succeed because the
        // roll does not exceed 100.
        if (roll > 100.0f - rider.pukeChance) {
            rider.SwitchState<CustomerPukeState>();
            sickness = true;
            return;
        }
    }
    StoreManager* stores = StoreManager::Instance();
    if (stores != nullptr && stores->WillCustomerGoToStore()) {
        stores->AssignCustomerToStore(rider);
        return;
    }
    ToiletManager* toilets = ToiletManager::Instance();
    if (toilets != nullptr && toilets->WillCustomerGoToBathroom()) {
        toilets->AssignCustomerToToilet(rider);
        return;
    }
    rider.SwitchState<CustomerLeaveParkState>();
}

// Mess, lamp, seats, breakdowns.

void AttractionController::TryAssignPuke(PukeController* puke)
{
    if (CurrentPuke() != nullptr || puke == nullptr) {
        return;
    }
    currentPuke_ = puke;
    puke->attractionController = this;
    onPukeAssigned_.Emit();
}

void AttractionController::ChangeMaterialAtIndex(int index, const eng::Material& material)
{
    eng::MeshRenderer* renderer = meshRenderer.Get();
    // A renderer without a slot at this index is left alone, so a body with a single material
    // simply shows no lamp.
    if (renderer == nullptr || index < 0 || index >= static_cast<int>(renderer->materials.size())) {
        return;
    }
    renderer->materials[static_cast<std::size_t>(index)] = material;
}

AttractionSeatUpgradeController* AttractionController::SeatUpgrade() const
{
    return dynamic_cast<AttractionSeatUpgradeController*>(seatUpgradeController.Get());
}

void AttractionController::SetNumOfSeats(int numOfSeatsPerLevel)
{
    // The lower bound keeps a negative step from closing seats. With 6 seats, 2 open and a step of
    // 2 gives 4, while 5 open and a step of 2 stops at 6.
    currentNumOfSeats = std::clamp(currentNumOfSeats + numOfSeatsPerLevel, currentNumOfSeats,
                                   std::max(currentNumOfSeats, MaxNumOfSeats()));
    // Matters when the configured count already exceeds the list: 8 open of 6 passes the clamp as
    // 8 and is brought down to 6 here.
    currentNumOfSeats = std::min(currentNumOfSeats, MaxNumOfSeats());
    UpdateSeats();
    EntitySaveSystem::SaveManager::SetDirty(*this, false);
}

// Only switches seats on. Seats beyond the open count keep their visibility and are excluded by
// IsOpen in the queries.
void AttractionController::UpdateSeats()
{
    for (int i = 0; i < MaxNumOfSeats() && IsOpen(i); ++i) {
        if (eng::GameObject* seat = seats[static_cast<std::size_t>(i)].seatTransform.Get(); seat != nullptr) {
            if (!seat->ActiveSelf()) {
                seat->SetActive(true);
            }
        }
    }
    if (AttractionPaymentController* payment = paymentController.Get()) {
        payment->UpdateRideTips(currentNumOfSeats);
    }
}

// Breakdowns and fire.

void AttractionController::CheckIfIsBroken()
{
    const ZoneManager* zones = ZoneManager::Instance();
    // Returning here leaves isBroken_ as it was, unlike a roll that spares the ride, which sets it
    // to false.
    if (zones == nullptr || zones->ZonesUnlocked() < kZonesToBreak || !MilestoneReached(kFixingMilestone)) {
        return;
    }
    const float roll = BreakdownRandom::Of(GetEngine()).NextRoll();
    // With a brokenChance of 15 the ride breaks on a roll above 85; exactly 85 spares it.
    if (!(roll > 100.0f - attractionData.brokenChance)) {
        isBroken_ = false;
        return;
    }
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) {
        analytics->RideBreakCustomEvent(attractionData.attractionName);
    }
    BreakAttraction();
    if (AttractionsManager* rides = AttractionsManager::Instance()) {
        rides->IncrementBreakCounter();
    }
}

// Also used by LoadSavedState to bring back a broken ride, so listeners of the broken signal hear
// it on loading too. The analytics event and the park's break counter stay in CheckIfIsBroken for
// that reason: a load does not count again.
void AttractionController::BreakAttraction()
{
    isBroken_ = true;
    SetShown(brokenVFX.Get(), true);
    if (!burning_) {  // the repair area stays away while fire shows
        if (AttractionFixingController* area = fixingArea.Get()) {
            SetShown(&area->GetGameObject(), true);
        }
    }
    onBroken_.Emit(*this);
    ChangeMaterialAtIndex(kLampSlot, notAvaliableMaterial);
    StartFireChecks();
    EntitySaveSystem::SaveManager::SetDirty(*this, false);
}

void AttractionController::StartFireChecks()
{
    if (burning_ || isBurned_) {
        return;  // the fire under way burns the ride; nothing is left to check
    }
    // One run of checks per ride: a ride broken again before its next check starts over with a full period and
    // the first chance, instead of rolling twice as often.
    if (fireChecks_) {
        StopRoutine(fireChecks_);
        fireChecks_ = {};
    }
    if (!IsActiveAndEnabled()) {
        return;  // enabling starts them
    }
    fireChecks_ = StartRoutine(FireCheckRoutine());
}

eng::Routine AttractionController::FireCheckRoutine()
{
    int checks = 0;
    float chance = attractionData.fireProbability;
    while (isBroken_ && !isBurned_) {
        // An ignored tutorial makes fire come quickly: a period of 60 seconds becomes 6, and the
        // chance is raised to 100. This is read anew on each pass.
        if (TutorialIgnored()) {
            chance = 100.0f;
            co_await eng::WaitSeconds(attractionData.fireCheckPeriod / 10.0f);
        } else {
            co_await eng::WaitSeconds(attractionData.fireCheckPeriod);
        }
        // A ride repaired during the wait is out of danger: rolling now could burn a working ride.
        if (!isBroken_ || isBurned_) {
            break;
        }
        if (!CanGetOnFire()) {
            continue;  // a refused check does not raise the chance
        }
        const float roll = BreakdownRandom::Of(GetEngine()).NextRoll();
        if (roll > 100.0f - chance) {
            // Set before ShowFire so that anything reacting to the fire signal already finds the
            // ride burning; BreakAttraction and StartFireChecks both hold back while it is true.
            burning_ = true;
            ShowFire();
            co_await eng::WaitSeconds(kBurnDelay);
            burning_ = false;
            if (isBroken_ && !isBurned_) {
                if (AnalyticsManager* analytics = AnalyticsManager::Instance()) {
                    analytics->RideBurnCustomEvent(attractionData.attractionName);
                }
                BurnAttraction();
            }
        }
        ++checks;
        // Computed from the base each time: with a probability of 5 and an increment of 2, the
        // first roll uses 5, the second 7 and the third 9.
        chance = attractionData.fireProbability + attractionData.fireProbabilityIncrement * static_cast<float>(checks);
    }
    // Reached in the same step as a burn, because nothing waits in between, so the new burned flag
    // is marked for saving here.
    EntitySaveSystem::SaveManager::SetDirty(*this, false);
    // Empties the handle once the run is over, so that OnEnable and StartFireChecks do not take it
    // for a live one.
    fireChecks_ = {};
}

eng::Routine AttractionController::FireRoutine(bool report)
{
    burning_ = true;
    ShowFire();
    co_await eng::WaitSeconds(kBurnDelay);
    burning_ = false;
    // No handle to this routine is kept, so FixingRide cannot stop it. The flags are read again
    // after the wait instead, and a ride repaired meanwhile is not burned.
    if (!isBroken_ || isBurned_) {
        co_return;
    }
    if (report) {
        if (AnalyticsManager* analytics = AnalyticsManager::Instance()) {
            analytics->RideBurnCustomEvent(attractionData.attractionName);
        }
    }
    BurnAttraction();
    // Saved at once: waiting for the fire checks to wake could lose the burn to a quit in between.
    EntitySaveSystem::SaveManager::SetDirty(*this, false);
}

void AttractionController::ShowFire()
{
    SetShown(fireVFX.Get(), true);
    if (AttractionFixingController* area = fixingArea.Get()) {
        SetShown(&area->GetGameObject(), false);
    }
    onFire_.Emit(*this);
}

// Asks for activity in the hierarchy, so a fire effect under an inactive parent does not count as
// burning.
bool AttractionController::IsOnFire() const
{
    const eng::GameObject* fire = fireVFX.Get();
    return fire != nullptr && fire->ActiveInHierarchy();
}

bool AttractionController::RepairAreaInUse() const
{
    const AttractionFixingController* area = fixingArea.Get();
    return area != nullptr && area->IsInteracting();
}

bool AttractionController::CanGetOnFire() const
{
    const AttractionsManager* rides = AttractionsManager::Instance();
    return !RepairAreaInUse() && (rides == nullptr || !rides->CheckAttractionBurn()) &&
           MilestoneReached(kFireMilestone);
}

bool AttractionController::TrySetAttractionOnFire()
{
    const AttractionsManager* rides = AttractionsManager::Instance();
    // The fire milestone is tested the opposite way round from CanGetOnFire, so this fire and the
    // natural one are not both allowed at once. Without a tutorial in the scene the milestone
    // counts as reached and this returns false.
    if (IsOnFire() || burning_ || MilestoneReached(kFireMilestone) || RepairAreaInUse() ||
        (rides != nullptr && rides->CheckAttractionBurn())) {
        return false;
    }
    StartRoutine(FireRoutine(false));
    return true;
}

// Sets the final look and flags but does not mark the ride for saving; both fire routines do that
// after calling it. LoadSavedState calls it as well, so the burned signal is also raised on
// loading.
void AttractionController::BurnAttraction()
{
    isBurned_ = true;
    isBroken_ = true;  // a burned ride stays out of service until it is rebuilt
    SetShown(burnedState.Get(), true);
    SetShown(normalState.Get(), false);
    SetShown(fireVFX.Get(), false);
    SetShown(brokenVFX.Get(), false);
    if (AttractionFixingController* area = fixingArea.Get()) {
        SetShown(&area->GetGameObject(), false);
    }
    ChangeMaterialAtIndex(kLampSlot, notAvaliableMaterial);
    onBurned_.Emit(*this);
}

// Serves both the repair and the rebuild, so it undoes the broken and the burned look whichever
// applied.
void AttractionController::FixingRide()
{
    isBroken_ = false;
    isBurned_ = false;
    // Stopping the checks also skips their closing save request, which this method makes itself at
    // the end.
    if (fireChecks_) {
        StopRoutine(fireChecks_);
        fireChecks_ = {};
    }
    SetShown(normalState.Get(), true);
    SetShown(burnedState.Get(), false);
    SetShown(fireVFX.Get(), false);
    SetShown(brokenVFX.Get(), false);
    if (AttractionFixingController* area = fixingArea.Get()) {
        SetShown(&area->GetGameObject(), false);
    }
    ChangeMaterialAtIndex(kLampSlot, avaliableMaterial);
    onFixed_.Emit(*this);
    EntitySaveSystem::SaveManager::SetDirty(*this, false);
}

void AttractionController::ReconstructRide()
{
    FixingRide();
    UpdateNavMesh();
}

// Saving.

void AttractionController::SaveState(EntitySaveSystem::SavedEntityData& saveData)
{
    saveData.SetValue(kSeatsKey, currentNumOfSeats);
    saveData.SetValue(kBrokenKey, isBroken_);
    saveData.SetValue(kBurnedKey, isBurned_);
}

void AttractionController::LoadSavedState(EntitySaveSystem::SavedEntityData& saveData)
{
    const int seatsSaved = saveData.GetValue<int>(kSeatsKey, currentNumOfSeats);
    // A count the ride cannot open (a hand-edited or foreign save) is held to the seats it has.
    currentNumOfSeats = std::clamp(seatsSaved, 0, std::max(0, MaxNumOfSeats()));
    if (seatsSaved != currentNumOfSeats) {
        eng::log::Warn("[AttractionController] {}: the save opens {} seats of {}; {} are open", GetGameObject().Name(),
                       seatsSaved, MaxNumOfSeats(), currentNumOfSeats);
    }
    isBroken_ = saveData.GetValue<bool>(kBrokenKey, isBroken_);
    isBurned_ = saveData.GetValue<bool>(kBurnedKey, isBurned_);
    // Burned is tested first because BurnAttraction also sets isBroken_ and hides the smoke and
    // repair area that BreakAttraction would show.
    if (isBurned_) {
        BurnAttraction();
    } else if (isBroken_) {
        BreakAttraction();
    }
    // Runs after the count is settled, so the seats shown and the capacity given to the payment
    // match the loaded value.
    UpdateSeats();
}
