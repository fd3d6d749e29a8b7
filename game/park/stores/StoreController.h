#pragma once

#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/data/ObjectReference.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Routine.h"
#include "game/framework/save/ISavedEntityListener.h"

#include <string>

class Customer;
class CustomerDetector;
class CustomerQueueController;
class CustomerTaskController;
class StoreStorageController;
class UnlockableController;

/// A food store: one customer at a time walks to its serving spot, is served for `storeTime` seconds while there is
/// stock, takes one unit of it and leaves the park. Open once its unlockable (on the same object) is unlocked.
class StoreController final : public eng::Component, public EntitySaveSystem::ISavedEntityListener {
public:
    eng::Ref<CustomerTaskController> ticketController;  ///< the store's service point (a StoreTicketController)
    eng::Ref<CustomerQueueController> queueController;
    eng::Ref<CustomerDetector> customerDetector;  ///< the serving spot
    float storeTime = 2.0f;                       ///< seconds of game time per service
    std::string storeFoodIcon;                    ///< sprite shown over hungry customers
    eng::Ref<eng::GameObject> unavailable;        ///< optional marker, set once at start

    template <class V>
    void Describe(V& v)
    {
        v("ticketController", ticketController);
        v("queueController", queueController);
        v("customerDetector", customerDetector);
        v("storeTime", storeTime);
        v("storeFoodIcon", storeFoodIcon);
        v("unavailable", unavailable);
    }

    bool IsOccupied() const { return customer_.Get() != nullptr; }
    /// No stock (or no storage).
    bool IsEmpty() const;
    bool Unlocked() const;
    bool IsServing() const { return isServing_; }
    /// Unlocked, with a queue that has room.
    bool CanTakeCustomer() const;
    CustomerQueueController* QueueController() const { return queueController.Get(); }
    CustomerTaskController* TicketController() const { return ticketController.Get(); }
    StoreStorageController* StorageController() const { return storageController_.Get(); }
    CustomerDetector* GetCustomerDetector() const { return customerDetector.Get(); }
    const std::string& StoreFoodIcon() const { return storeFoodIcon; }
    Customer* CurrentCustomer() const { return customer_.Get(); }

    /// True when `c` is this store's customer already; false for none or while another one is; else takes `c`.
    bool TryAssignCustomer(Customer* c);
    void RemoveCustomer() { customer_.Reset(); }
    bool IsCustomersStore(const Customer& c) const { return customer_.Get() == &c; }
    /// Starts serving when idle, its customer stands at the serving spot and there is stock.
    void TryStartStore();

    void SaveState(EntitySaveSystem::SavedEntityData& /*saveData*/) override {}
    void LoadSavedState(EntitySaveSystem::SavedEntityData& /*saveData*/) override {}

    /// The store has opened (or was open at start).
    eng::Sink<void(StoreController&)> AddStoreToStation() { return addStoreToStation_; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

private:
    eng::Routine ServeRoutine();
    void Release();

    eng::Ref<StoreStorageController> storageController_;  ///< found among the children
    eng::Ref<UnlockableController> unlockable_;
    eng::Ref<Customer> customer_;
    bool isServing_ = false;
    eng::Signal<void(StoreController&)> addStoreToStation_;
    eng::ScopedConnection detected_;
    eng::ScopedConnection stockAdded_;
    eng::ScopedConnection costPaid_;
    eng::ScopedConnection unlocked_;
};
