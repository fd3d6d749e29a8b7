#pragma once

#include "engine/core/Object.h"
#include "engine/data/ObjectReference.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "game/framework/save/ISavedEntityListener.h"

class Customer;
class CustomerDetector;
class CustomerQueueController;
class CustomerTaskController;
class ParkCustomer;
class UnlockableController;

/// A service point that serves one customer at a time behind its own line and counter (a food store, a rest room).
/// Its counter hands it the customer from the front of the line; it opens once its unlockable (on the same object)
/// is unlocked.
class SingleCustomerServicePoint : public eng::Component, public EntitySaveSystem::ISavedEntityListener {
public:
    eng::Ref<CustomerTaskController> ticketController;  ///< its task controller; customers sent here are given it
    eng::Ref<CustomerQueueController> queueController;
    eng::Ref<CustomerDetector> customerDetector;  ///< the spot where its customer is served
    eng::Ref<eng::GameObject> unavailable;        ///< a marker object

    bool IsOccupied() const { return customer_.Get() != nullptr; }
    bool Unlocked() const;
    /// Unlocked, with a queue that has room.
    bool CanTakeCustomer() const;
    CustomerQueueController* QueueController() const { return queueController.Get(); }
    CustomerTaskController* TicketController() const { return ticketController.Get(); }
    Customer* CurrentCustomer() const { return customer_.Get(); }

    /// True when `c` is this point's customer already; false for none or while another one is; else takes `c`.
    bool TryAssignCustomer(Customer* c);
    void RemoveCustomer() { customer_.Reset(); }

    /// Ready for a new customer: a rest room that is clean, a store that has stock.
    virtual bool IsOpen() const = 0;
    /// The customer takes this point in its own slot (its store, its rest room); false while the slot holds another.
    virtual bool TakenBy(ParkCustomer& customer) = 0;
    /// The customer its counter has just handed over goes on to the point.
    virtual void SendIn(Customer& customer) = 0;

protected:
    /// Registers with the save manager and finds the unlockable, then lets the point find its own parts.
    void OnCreate() final;
    virtual void OnServicePointCreate() {}

    UnlockableController* Unlockable() const { return unlockable_.Get(); }
    /// Reports "itemUnlocked" under the object's analytics id (its name when it has none).
    void ReportUnlocked() const;

private:
    eng::Ref<UnlockableController> unlockable_;
    eng::Ref<Customer> customer_;
};
