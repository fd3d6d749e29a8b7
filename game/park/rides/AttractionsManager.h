#pragma once

#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "game/framework/save/ISavedEntityListener.h"
#include "game/framework/util/SceneSingleton.h"

#include <vector>

class AttractionController;
class Customer;
class ListExtension;
class StageManager;
struct AttractionData;

/// The played stage's rides: routes customers from the park entrance to the ride queue with the longest line that
/// still has room, answers the seat and queue totals of the counters, and keeps the saved count of breakdowns.
class AttractionsManager final : public SceneSingleton<AttractionsManager>,
                                 public EntitySaveSystem::ISavedEntityListener {
public:
    static constexpr const char* kBreakCounterKey = "breakCounter";

    /// Every ride of the scene, inactive ones included; refilled at each stage load. Routing shuffles it.
    std::vector<eng::Ref<AttractionController>> attractions;
    bool alwaysBreak = false;
    bool alwaysOnFire = false;
    eng::Ref<AttractionController> currentAttraction;  ///< the ride the new-ride screen shows

    template <class V>
    void Describe(V& v)
    {
        v("alwaysBreak", alwaysBreak);
        v("alwaysOnFire", alwaysOnFire);
        v("currentAttraction", currentAttraction);
    }

    int BreakCounter() const { return breakCounter_; }

    /// Replaces the list with every ride of the scene and announces it.
    void CollectAttractions();
    /// Sends the customer to a ride queue; false (the customer left where it is) when no ride can take it.
    bool AssignCustomerToAttraction(Customer& customer);
    /// Sends the VIP visitor to the queue of one of the VIP rides; false when there is none or it cannot take it.
    bool AssignVIPCustomerToAttraction(Customer& customer);
    /// The ride routing would choose now, without shuffling: nullptr when every ride is broken, locked or full.
    AttractionController* ChooseAttraction() const;
    /// Some unlocked ride has a queue that is not full.
    bool CheckAvailableQueue() const;
    /// Over unlocked rides: customers in line plus seats taken.
    int GetEntryCostumer() const;
    /// Over unlocked rides: open seats plus queue capacity.
    int GetUnlockedAttractionsTimesQueueSize() const;
    int GetNumberOfRideSeatsUnlocked() const;
    int GetTotalUnlockedSeats() const;
    int GetNumberOfAttactionsUnlocked() const;
    AttractionController* GetBrokenAttraction() const;
    AttractionController* GetBurnedAttraction() const;
    bool CheckAttractionBurn() const { return GetBurnedAttraction() != nullptr; }
    AttractionController* GetAttraction(const AttractionData& data) const;
    std::vector<AttractionController*> GetAllAttractions() const;
    void IncrementBreakCounter();

    eng::Sink<void()> OnAttractionsAvailable() { return onAttractionsAvailable_; }

    void SaveState(EntitySaveSystem::SavedEntityData& saveData) override;
    void LoadSavedState(EntitySaveSystem::SavedEntityData& saveData) override;

    /// The generator the routing shuffles with: the engine's shared list helper, made (seeded from the wall
    /// clock) on first use.
    static ListExtension& Shuffler(eng::Engine& engine);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    /// Gives the customer the ride and puts it in the ride's queue; false (nothing changed) when it cannot.
    static bool SendToAttraction(Customer& customer, AttractionController& ride);

    int breakCounter_ = 0;
    eng::ScopedConnection stageLoaded_;
    eng::Signal<void()> onAttractionsAvailable_;
};
