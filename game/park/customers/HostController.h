#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/data/ObjectReference.h"
#include "engine/scene/GameObject.h"
#include "game/framework/save/ISavedEntityListener.h"
#include "game/player/interaction/TimerInteractionController.h"

#include <functional>

/// A service point's counter: a timed area where a standing actor serves the customer at the front. Each served
/// customer is announced through OnCustomerAssignedTask (the queue moves on, the counter's payment earns its fee).
class AttractionController;
class Customer;
class CustomerQueueController;

class HostController : public TimerInteractionController, public EntitySaveSystem::ISavedEntityListener {
public:
    static constexpr const char* kCustomersKey = "numOfCustomers";

    eng::Ref<CustomerQueueController> queueController;   ///< the line it serves
    eng::Ref<eng::GameObject> customerRequestTransform;  ///< where the served customer stands
    eng::Ref<eng::GameObject> hostCharacter;             ///< the attendant the customer looks at
    bool allowBatchEntrance = false;                     ///< serves several customers per time-out

    template <class V>
    void Describe(V& v)
    {
        DescribeHost(v);
    }

    /// The customer this counter serves next.
    Customer* CurrentCustomer() const;
    bool HasGuest() const { return CurrentCustomer() != nullptr; }
    bool AllowBatchEntrance() const { return allowBatchEntrance; }
    /// The customer becomes the current one when there is none.
    void AddCustomer(Customer& customer);
    void RemoveCustomer(const Customer& customer);
    bool IsHostsCurrentCustomer(const Customer& customer) const;
    /// Whether a customer stepping into the counter's areas may become its guest: at a batch counter anybody; at a
    /// single counter one it was given as host, or the head of its line. Anybody else only passes by (a customer
    /// further back in line, or on its way elsewhere) and, held as the guest, would keep the counter from ever serving
    /// its head.
    bool MayTakeAsGuest(const Customer& customer) const;
    CustomerQueueController* QueueController() const { return queueController.Get(); }

    /// Serves one customer; true when it was served. Here: nothing to do, so always true.
    virtual bool TryAssignTask(Customer& customer);
    /// Serves customers from the front of the line while it can; true when it ran.
    virtual bool TryAssignTaskInBatch() { return true; }

    /// The length of its line, when it has one.
    void SaveState(EntitySaveSystem::SavedEntityData& saveData) override;
    /// The saved length of its line, held to 0 .. the line's capacity (the park's cap while the line has not taken
    /// it yet); the customers it counts are brought back by the service point.
    void LoadSavedState(EntitySaveSystem::SavedEntityData& saveData) override;
    int NumOfCustomers() const { return numOfCustomers_; }

    /// Runs while a customer waits at the counter (or the counter takes batches) and that customer stands at it.
    bool TimerEnabled() const override;
    /// One customer served, or one batch; the served customer leaves the counter and the line moves on.
    void OnTimeout() override;
    /// The attendant's progress bar: the timer's rule.
    bool ActivateProgressBar() const override { return TimerInteractionController::ActivateProgressBar(); }

    /// Brings back the customers its saved line held: each spawned at its slot, given to this counter and put in
    /// line, without a state change. The service points that restore otherwise override it.
    virtual void LoadCustomers();
    /// How many customers this counter has served since the game started.
    int Served() const { return served_; }

    eng::Sink<void()> OnCustomerAssignedTask() { return onCustomerAssignedTask_; }

protected:
    template <class V>
    void DescribeHost(V& v)
    {
        DescribeTimer(v);
        v("queueController", queueController);
        v("customerRequestTransform", customerRequestTransform);
        v("hostCharacter", hostCharacter);
        v("allowBatchEntrance", allowBatchEntrance);
    }

    InteractionController& NewInstance() override { return AddInstance<HostController>(); }
    /// A customer has been served here.
    void CustomerServed()
    {
        ++served_;
        onCustomerAssignedTask_.Emit();
    }
    /// Registers its saved line and finds the attendant's animator.
    void OnAreaStart() override;
    /// The attendant, and the player serving here, wave while the counter works.
    void OnAreaUpdate() override;
    void OnInteractionEnd() override;
    /// The milestone after which saved lines come back.
    static bool MayRestoreCustomers();
    /// Spawns a customer at slot `index` of its line and offers it to this counter; nullptr when none could be made.
    Customer* SpawnAtSlot(int index);
    /// One batch: as many passes as the line held customers when it began, each giving the customer then at the front
    /// to `serve` (a pass that finds nobody there is skipped). It stops at a front customer that does not stand at its
    /// slot yet, or when `serve` answers false. False without a line.
    bool ServeFrontOfLine(const std::function<bool(CustomerQueueController& queue, Customer& front)>& serve);
    /// A customer reaching the counter becomes its current customer (a batch counter takes the front of the line).
    void OnInteractionBegin() override;

private:
    eng::Signal<void()> onCustomerAssignedTask_;
    eng::Ref<Customer> currentCustomer_;
    eng::Ref<eng::Animator> hostAnimator_;
    int numOfCustomers_ = 0;  ///< read from the save
    int served_ = 0;
    int lineSize_ = 0;  ///< the length of the line when the save was last told of it
};

/// The guest trigger of a counter: a customer arriving here is offered to the counter, which takes it as its current
/// customer when it has none.
class BalconHostGuestController final : public InteractionController {
public:
    eng::Ref<HostController> BalconHostController;  ///< found among the parents at start when not set

    template <class V>
    void Describe(V& v)
    {
        DescribeInteraction(v);
        v("BalconHostController", BalconHostController);
    }

    void OnInteractionBegin() override;

protected:
    void OnStart() override;
    InteractionController& NewInstance() override { return AddInstance<BalconHostGuestController>(); }
};

/// A ride's counter: it seats the customer it serves in the ride's first free seat and sends it to the ride.
class AttractionHostController final : public HostController {
public:
    eng::Ref<AttractionController> attractionController;  ///< found among the parents when created

    template <class V>
    void Describe(V& v)
    {
        DescribeHost(v);
    }

    bool TryAssignTask(Customer& customer) override;
    bool TryAssignTaskInBatch() override;
    /// Not while the ride runs or a mess lies at it.
    bool TimerEnabled() const override;
    /// Only while the ride has a free seat and a line, and is neither running nor blocked by a mess.
    bool ActivateProgressBar() const override;
    /// The saved line comes back at its slots, each customer queueing again for this counter.
    void LoadCustomers() override;

protected:
    void OnCreate() override;
    InteractionController& NewInstance() override { return AddInstance<AttractionHostController>(); }

private:
    bool Seat(Customer& customer);
};

/// The park entrance's counter: it sends the customer it serves to a ride's line.
class ParkEntranceHostController final : public HostController {
public:
    template <class V>
    void Describe(V& v)
    {
        DescribeHost(v);
    }

    bool TryAssignTask(Customer& customer) override;
    bool TryAssignTaskInBatch() override;
    /// Only while the park has room, some ride's line has room and its own line is not empty.
    bool ActivateProgressBar() const override;
    /// The entrance's line is not brought back.
    void LoadCustomers() override {}

protected:
    InteractionController& NewInstance() override { return AddInstance<ParkEntranceHostController>(); }
};
