#pragma once

#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/data/ObjectReference.h"
#include "engine/time/Routine.h"
#include "game/park/customers/SingleCustomerServicePoint.h"

class ToiletCleaningDetector;

/// A rest room: one customer at a time uses it for `toiletTime` seconds and leaves the park; after `numOfUses` uses
/// it is dirty and takes nobody until it is cleaned at its cleaning area. Open once its unlockable (on the same
/// object) is unlocked.
///
/// Saved: "isClean", "currentNumOfUses". Before the rest room has been taught ("Bathroom Tutorial") it comes back
/// one use away from dirty.
class ToiletController final : public SingleCustomerServicePoint {
public:
    static constexpr const char* kIsCleanKey = "isClean";
    static constexpr const char* kCurrentNumOfUsesKey = "currentNumOfUses";
    static constexpr const char* kBathroomMilestone = "Bathroom Tutorial";

    // Of the shared fields, `customerDetector` is the door and `unavailable` the dirty look, shown while dirty.
    eng::Ref<ToiletCleaningDetector> cleaningDetector;
    float toiletTime = 2.0f;  ///< seconds of game time per use
    float numOfUses = 5.0f;   ///< uses after which it is dirty

    template <class V>
    void Describe(V& v)
    {
        v("ticketController", ticketController);
        v("queueController", queueController);
        v("customerDetector", customerDetector);
        v("cleaningDetector", cleaningDetector);
        v("toiletTime", toiletTime);
        v("numOfUses", numOfUses);
        v("unavailable", unavailable);
    }

    bool IsClean() const { return isClean_; }
    float CurrentNumOfUses() const { return currentNumOfUses_; }
    CustomerDetector* ToiletDetector() const { return customerDetector.Get(); }
    ToiletCleaningDetector* GetToiletCleaningDetector() const { return cleaningDetector.Get(); }
    bool IsCustomersToilet(const Customer& c) const { return CurrentCustomer() == &c; }

    /// Open while clean; a dirty rest room still lets customers queue (CanTakeCustomer).
    bool IsOpen() const override { return isClean_; }
    bool TakenBy(ParkCustomer& customer) override;
    /// Walks to the door.
    void SendIn(Customer& customer) override;
    /// Its customer at the door goes in and the use starts.
    void TryStartToilet();
    /// Uses back to 0, the dirty look and the cleaning area hidden, and the line moves on.
    void CleanToilet();

    void SaveState(EntitySaveSystem::SavedEntityData& saveData) override;
    void LoadSavedState(EntitySaveSystem::SavedEntityData& saveData) override;

    eng::Sink<void(ToiletController&)> OnToiletDirty() { return onToiletDirty_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

private:
    eng::Routine UseRoutine();
    void Release();
    void NeedsMaintenance();
    void ShowDirty(bool dirty);

    bool isClean_ = true;
    bool inUse_ = false;
    float currentNumOfUses_ = 0.0f;
    eng::Signal<void(ToiletController&)> onToiletDirty_;
    eng::ScopedConnection detected_;
    eng::ScopedConnection cleaned_;
    eng::ScopedConnection costPaid_;
    eng::ScopedConnection unlocked_;
};
