#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/data/ObjectReference.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Routine.h"
#include "game/framework/save/ISavedEntityListener.h"
#include "game/park/customers/Customer.h"
#include "game/park/rides/AttractionData.h"
#include "game/progression/unlocks/UpgradableController.h"

#include <glm/vec3.hpp>

#include <vector>

class AttractionFixingController;
class AttractionPaymentController;
class AttractionReconstructionController;
class AttractionSeatUpgradeController;
class CustomerQueueController;
class PukeController;
class TicketController;
class UnlockableController;

/// A ride: its seats, the start gate (it runs once every open seat is taken), the ride timer, the release of its
/// riders (sick, on to a food store or a rest room, or out of the park), the status lamp, and the saved seat count
/// and breakdown flags. It counts as locked while its unlockable (on the same object) is missing or locked.
///
/// Its upkeep: after a ride it may break down; while broken it offers no seats, shows its repair area and checks
/// for fire every `fireCheckPeriod` with a chance that grows with each check that did not ignite; a ride on fire
/// burns down after 3 s and waits for its rebuild. A repair (at the repair area) or a paid rebuild makes it work
/// again.
class AttractionController : public eng::Component, public EntitySaveSystem::ISavedEntityListener {
public:
    static constexpr const char* kSeatsKey = "currentNumOfChairs";
    static constexpr const char* kBrokenKey = "isBroken";
    static constexpr const char* kBurnedKey = "isBurned";
    static constexpr int kLampSlot = 1;        ///< the lamp's material slot on the body renderer
    static constexpr float kBurnDelay = 3.0f;  ///< seconds of game time a ride burns before it is burned down
    static constexpr int kZonesToBreak = 3;    ///< rides break down only once this many zones are open
    static constexpr const char* kFixingMilestone = "Fixing Machines Tutorial";
    static constexpr const char* kFireMilestone = "Fire Tutorial";

    /// One place to sit. Its seat object shows whether the seat is open.
    struct Seat {
        eng::Ref<eng::GameObject> seatTransform;  ///< the visible seat; the seat counts only while it is active
        eng::Ref<eng::GameObject> seatPosition;
        eng::Ref<eng::GameObject> seatLookAtTransform;
        glm::vec3 seatTransformOffset{0.0f, 0.6f, 0.0f};
        eng::Ref<Customer> customer;  ///< assigned
        bool isOccupied = false;      ///< the assigned customer has arrived

        template <class V>
        void Describe(V& v)
        {
            v("seatTransform", seatTransform);
            v("seatPosition", seatPosition);
            v("seatLookAtTransform", seatLookAtTransform);
            v("seatTransformOffset", seatTransformOffset);
        }

        bool Active() const;
        /// Nobody assigned, and the seat object active.
        bool Available() const;
        void AssignCustomer(Customer& c) { customer = &c; }
        /// Marks the seat taken when `c` is the assigned customer; answers whether it is taken.
        bool TryOccupySeat(const Customer& c);
        void RemoveCustomer();
        glm::vec3 GetSeatSittingPos() const;
    };

    AttractionData attractionData;
    eng::Ref<TicketController> ticketController;
    eng::Ref<CustomerQueueController> queueController;
    eng::Ref<eng::Animator> attractionAnimator;  ///< optional; gets "playing" while the ride runs
    eng::Ref<eng::GameObject> normalState;
    eng::Ref<eng::GameObject> burnedState;
    int currentNumOfSeats = 2;
    std::vector<Seat> seats;
    int maxNumOfCustomers = 10;
    eng::Ref<eng::GameObject> attractionEntrance;
    eng::Ref<eng::GameObject> attractionExit;
    eng::Ref<eng::GameObject> brokenVFX;       ///< shown while broken (smoke)
    eng::Ref<eng::GameObject> fireVFX;         ///< shown while on fire
    eng::Ref<eng::MeshRenderer> meshRenderer;  ///< its slot 1 is the status lamp
    eng::Material notAvaliableMaterial;        ///< lamp while running or broken
    eng::Material avaliableMaterial;           ///< lamp while idle and working
    eng::Ref<eng::GameObject> pukeParentTransform;
    eng::Ref<AttractionPaymentController> paymentController;
    /// The seat upgrade; every level it gains opens its seats here.
    eng::Ref<UpgradableController> seatUpgradeController;
    eng::Ref<AttractionFixingController> fixingArea;  ///< the repair area, shown while broken and not on fire
    eng::Ref<AttractionReconstructionController> reconstructionController;  ///< the rebuild price
    eng::Ref<eng::GameObject> fixingAreaTransform;  ///< where a mechanic stands to repair it; the repair area if unset

    template <class V>
    void Describe(V& v)
    {
        v("attractionData", attractionData);
        v("ticketController", ticketController);
        v("queueController", queueController);
        v("attractionAnimator", attractionAnimator);
        v("normalState", normalState);
        v("burnedState", burnedState);
        v("currentNumOfSeats", currentNumOfSeats);
        v("seats", seats);
        v("maxNumOfCustomers", maxNumOfCustomers);
        v("attractionEntrance", attractionEntrance);
        v("attractionExit", attractionExit);
        v("brokenVFX", brokenVFX);
        v("fireVFX", fireVFX);
        v("meshRenderer", meshRenderer);
        v("notAvaliableMaterial", notAvaliableMaterial);
        v("avaliableMaterial", avaliableMaterial);
        v("pukeParentTransform", pukeParentTransform);
        v("paymentController", paymentController);
        v("seatUpgradeController", seatUpgradeController);
        v("fixingArea", fixingArea);
        v("reconstructionController", reconstructionController);
        v("fixingAreaTransform", fixingAreaTransform);
    }

    const AttractionData& AttractionDataRecord() const { return attractionData; }
    bool IsBroken() const { return isBroken_; }
    bool IsBurned() const { return isBurned_; }
    bool IsPlaying() const { return isPlaying_; }
    /// The unlockable exists and is unlocked.
    bool Unlocked() const;
    UnlockableController* Unlockable() const { return unlockable_.Get(); }
    int MaxNumOfCustomers() const { return maxNumOfCustomers; }
    int MaxNumOfSeats() const { return static_cast<int>(seats.size()); }
    int CurrentNumOfSeats() const { return currentNumOfSeats; }
    /// The seat upgrade when it is a ride's seat upgrade; null otherwise.
    AttractionSeatUpgradeController* SeatUpgrade() const;
    CustomerQueueController* QueueController() const { return queueController.Get(); }
    TicketController* GetTicketController() const { return ticketController.Get(); }
    eng::GameObject* AttractionEntrance() const { return attractionEntrance.Get(); }
    eng::GameObject* AttractionExit() const { return attractionExit.Get(); }
    eng::GameObject* PukeParentTransform() const { return pukeParentTransform.Get(); }
    /// The mess lying at the ride, or nullptr (a cleaned mess is gone).
    PukeController* CurrentPuke() const { return currentPuke_.Get(); }
    /// How many rides have ended since the game started.
    int CyclesRun() const { return cyclesRun_; }

    /// The first open seat nobody holds; nullptr while locked or broken.
    Seat* GetAvailableSeat();
    bool HasFreeSeat() { return GetAvailableSeat() != nullptr; }
    /// The index of `seat` in the list, -1 when it is not one of this ride's.
    int IndexOf(const Seat* seat) const;
    /// True when one of the seats holds the customer; raises OnAttractionHasCustomers then.
    bool IsCustomersAttraction(const Customer& customer);
    /// Starts the ride when every open seat is taken and it is not running.
    void TryStartAttraction();
    bool IsAttractionFull() const;
    bool IsAttractionEmpty() const;
    /// Open active seats with a customer assigned.
    int GetNumberOfSeatsActive() const;
    /// Open active seats.
    int GetNumberOfSeatsNotAvalible() const;
    /// Takes the mess into the ride's slot when the slot is empty.
    void TryAssignPuke(PukeController* puke);
    /// Replaces one material of the body renderer when the index is within its materials.
    void ChangeMaterialAtIndex(int index, const eng::Material& material);
    /// Opens `numOfSeatsPerLevel` more seats (never more than the ride has), shows them and saves.
    void SetNumOfSeats(int numOfSeatsPerLevel);
    /// Shows every open seat and tells the payment its new capacity.
    void UpdateSeats();
    /// The breakdown roll at the end of a ride: nothing before three zones are open and the repair lesson is
    /// reached; otherwise a roll above 100 - `brokenChance` breaks the ride.
    void CheckIfIsBroken();
    /// The ride stops working: smoke, the repair area and the lamp show it, and the fire checks run while it stays
    /// broken (one run of checks per ride: breaking again restarts it).
    void BreakAttraction();
    /// Natural fire may start now: the repair area is idle, no ride of the park is burned and the fire lesson is
    /// reached.
    bool CanGetOnFire() const;
    /// The tutorial's fire: sets the ride on fire, burned 3 s later. False, doing nothing, while fire shows, once
    /// the fire lesson is reached, while the repair area is in use or while any ride is burned.
    bool TrySetAttractionOnFire();
    /// The ride burned down: only the burned look shows; it stays broken until rebuilt.
    void BurnAttraction();
    /// The repair: working again, with the normal look and the available lamp.
    void FixingRide();
    /// The rebuild: the repair, then the navigation mesh again (the burned look may stand differently).
    void ReconstructRide();
    bool IsRideBroken() const { return isBroken_; }
    /// Fire shows now (the 3 s before a burn).
    bool IsOnFire() const;
    AttractionFixingController* FixingArea() const { return fixingArea.Get(); }
    /// Where a mechanic stands to repair it: `fixingAreaTransform`, else the repair area's object, else none.
    eng::GameObject* FixingAreaTransform() const;
    AttractionReconstructionController* ReconstructionController() const { return reconstructionController.Get(); }

    void SaveState(EntitySaveSystem::SavedEntityData& saveData) override;
    void LoadSavedState(EntitySaveSystem::SavedEntityData& saveData) override;

    eng::Sink<void(AttractionController&)> OnAttractionStart() { return onStart_; }
    eng::Sink<void(AttractionController&)> OnAttractionStop() { return onStop_; }
    eng::Sink<void(AttractionController&)> OnAttractionBroken() { return onBroken_; }
    eng::Sink<void(AttractionController&)> OnAttractionOnFire() { return onFire_; }
    eng::Sink<void(AttractionController&)> OnAttractionBurned() { return onBurned_; }
    eng::Sink<void(AttractionController&)> OnAttractionFixed() { return onFixed_; }
    eng::Sink<void(AttractionController&)> OnAttractionHasCustomers() { return onHasCustomers_; }
    eng::Sink<void()> OnPukeAssigned() { return onPukeAssigned_; }
    /// The mess lying here has been cleaned (it may still lie until its reward has landed).
    eng::Sink<void()> OnPukeCleaned() { return onPukeCleaned_; }
    void RaisePukeCleaned() { onPukeCleaned_.Emit(); }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

private:
    eng::Routine RideRoutine();
    void ReleaseCustomers();
    /// Decides where one released rider goes; `sickness` says whether somebody got sick in this release already.
    void ReleaseRider(ParkCustomer& rider, bool& sickness);
    void UnlockHandler();
    void UpdateNavMesh();
    /// While the ride stays broken and not burned: wait a period, then (when natural fire is allowed) roll.
    eng::Routine FireCheckRoutine();
    /// Fire shows for 3 s, then the ride burns down (when still broken: a repair meanwhile puts the fire out).
    eng::Routine FireRoutine(bool report);
    void StartFireChecks();
    void ShowFire();
    bool RepairAreaInUse() const;
    bool IsOpen(int index) const { return index < currentNumOfSeats; }

    eng::Ref<UnlockableController> unlockable_;
    eng::Ref<PukeController> currentPuke_;
    bool isBroken_ = false;
    bool isBurned_ = false;
    bool isPlaying_ = false;
    int cyclesRun_ = 0;
    eng::RoutineHandle fireChecks_;  ///< the running fire checks; empty when none runs
    bool burning_ = false;           ///< inside the 3 s of fire
    eng::ScopedConnection costPaid_;
    eng::ScopedConnection unlocked_;
    eng::ScopedConnection seatLevelUp_;
    eng::ScopedConnection fixing_;
    eng::ScopedConnection reconstruct_;
    eng::Signal<void(AttractionController&)> onStart_;
    eng::Signal<void(AttractionController&)> onStop_;
    eng::Signal<void(AttractionController&)> onBroken_;
    eng::Signal<void(AttractionController&)> onFire_;
    eng::Signal<void(AttractionController&)> onBurned_;
    eng::Signal<void(AttractionController&)> onFixed_;
    eng::Signal<void(AttractionController&)> onHasCustomers_;
    eng::Signal<void()> onPukeAssigned_;
    eng::Signal<void()> onPukeCleaned_;
};
