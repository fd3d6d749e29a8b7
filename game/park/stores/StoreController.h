#pragma once

#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/data/ObjectReference.h"
#include "engine/time/Routine.h"
#include "game/park/customers/SingleCustomerServicePoint.h"

#include <string>

class StoreStorageController;

/// A food store: one customer at a time walks to its serving spot, is served for `storeTime` seconds while there is
/// stock, takes one unit of it and leaves the park. Open once its unlockable (on the same object) is unlocked.
class StoreController final : public SingleCustomerServicePoint {
public:
    // Of the shared fields, `ticketController` is a StoreTicketController, `customerDetector` the serving spot and
    // `unavailable` an optional marker, set once at start.
    float storeTime = 2.0f;     ///< seconds of game time per service
    std::string storeFoodIcon;  ///< sprite shown over hungry customers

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

    /// No stock (or no storage).
    bool IsEmpty() const;
    bool IsServing() const { return isServing_; }
    StoreStorageController* StorageController() const { return storageController_.Get(); }
    CustomerDetector* GetCustomerDetector() const { return customerDetector.Get(); }
    const std::string& StoreFoodIcon() const { return storeFoodIcon; }
    bool IsCustomersStore(const Customer& c) const { return CurrentCustomer() == &c; }

    /// Open while it has stock.
    bool IsOpen() const override { return !IsEmpty(); }
    bool TakenBy(ParkCustomer& customer) override;
    /// Walks to the serving spot and waits for its food.
    void SendIn(Customer& customer) override;
    /// Starts serving when idle, its customer stands at the serving spot and there is stock.
    void TryStartStore();

    void SaveState(EntitySaveSystem::SavedEntityData& /*saveData*/) override {}
    void LoadSavedState(EntitySaveSystem::SavedEntityData& /*saveData*/) override {}

    /// The store has opened (or was open at start).
    eng::Sink<void(StoreController&)> AddStoreToStation() { return addStoreToStation_; }

protected:
    void OnServicePointCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

private:
    eng::Routine ServeRoutine();
    void Release();

    eng::Ref<StoreStorageController> storageController_;  ///< found among the children
    bool isServing_ = false;
    eng::Signal<void(StoreController&)> addStoreToStation_;
    eng::ScopedConnection detected_;
    eng::ScopedConnection stockAdded_;
    eng::ScopedConnection costPaid_;
    eng::ScopedConnection unlocked_;
};
