#pragma once

#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/data/ObjectReference.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Routine.h"
#include "game/framework/save/ISavedEntityListener.h"

class Customer;
class CustomerDetector;
class CustomerQueueController;
class CustomerTaskController;
class ToiletCleaningDetector;
class UnlockableController;

/// A rest room: one customer at a time uses it for `toiletTime` seconds and leaves the park; after `numOfUses` uses
/// it is dirty and takes nobody until it is cleaned at its cleaning area. Open once its unlockable (on the same
/// object) is unlocked.
///
/// Saved: "isClean", "currentNumOfUses". Before the rest room has been taught ("Bathroom Tutorial") it comes back
/// one use away from dirty.
class ToiletController final : public eng::Component, public EntitySaveSystem::ISavedEntityListener {
public:
    static constexpr const char* kIsCleanKey = "isClean";
    static constexpr const char* kCurrentNumOfUsesKey = "currentNumOfUses";
    static constexpr const char* kBathroomMilestone = "Bathroom Tutorial";

    eng::Ref<CustomerTaskController> ticketController;
    eng::Ref<CustomerQueueController> queueController;
    eng::Ref<CustomerDetector> customerDetector;  ///< the door
    eng::Ref<ToiletCleaningDetector> cleaningDetector;
    float toiletTime = 2.0f;                ///< seconds of game time per use
    float numOfUses = 5.0f;                 ///< uses after which it is dirty
    eng::Ref<eng::GameObject> unavailable;  ///< the dirty look, shown while dirty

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

    bool IsOccupied() const { return customer_.Get() != nullptr; }
    bool IsClean() const { return isClean_; }
    bool Unlocked() const;
    /// Unlocked, with a queue that has room (dirty or not).
    bool CanTakeCustomer() const;
    float CurrentNumOfUses() const { return currentNumOfUses_; }
    CustomerQueueController* QueueController() const { return queueController.Get(); }
    CustomerTaskController* TicketController() const { return ticketController.Get(); }
    CustomerDetector* ToiletDetector() const { return customerDetector.Get(); }
    ToiletCleaningDetector* GetToiletCleaningDetector() const { return cleaningDetector.Get(); }
    Customer* CurrentCustomer() const { return customer_.Get(); }

    /// True when `c` is this rest room's customer already; false for none or while another one is; else takes it.
    bool TryAssignCustomer(Customer* c);
    void RemoveCustomer() { customer_.Reset(); }
    bool IsCustomersToilet(const Customer& c) const { return customer_.Get() == &c; }
    /// Its customer at the door goes in and the use starts.
    void TryStartToilet();
    /// Uses back to 0, the dirty look and the cleaning area hidden, and the line moves on.
    void CleanToilet();

    void SaveState(EntitySaveSystem::SavedEntityData& saveData) override;
    void LoadSavedState(EntitySaveSystem::SavedEntityData& saveData) override;

    eng::Sink<void(ToiletController&)> OnToiletDirty() { return onToiletDirty_; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

private:
    eng::Routine UseRoutine();
    void Release();
    void NeedsMaintenance();
    void ShowDirty(bool dirty);

    eng::Ref<UnlockableController> unlockable_;
    eng::Ref<Customer> customer_;
    bool isClean_ = true;
    bool inUse_ = false;
    float currentNumOfUses_ = 0.0f;
    eng::Signal<void(ToiletController&)> onToiletDirty_;
    eng::ScopedConnection detected_;
    eng::ScopedConnection cleaned_;
    eng::ScopedConnection costPaid_;
    eng::ScopedConnection unlocked_;
};
