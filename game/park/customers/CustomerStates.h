#pragma once

#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"
#include "game/player/characters/AICharacterBaseState.h"

#include <glm/vec3.hpp>

#include <vector>

class Customer;
class CustomerTaskController;
class ParkCustomer;

/// What every customer state shares: the customer on the object, the path it walks and where it is on it.
class CustomerBaseState : public AICharacterBaseState {
public:
    // Reach distances, straight line from the customer's root to its target.
    static constexpr float kSpawnReach = 1.0f;      ///< at the entrance queue's spawn point
    static constexpr float kQueueSlotReach = 0.1f;  ///< the last point of a queue path: its slot
    static constexpr float kQueuePathReach = 1.0f;  ///< the other points of a queue path
    static constexpr float kRideEntranceReach = 1.0f;
    static constexpr float kExitEndReach = 0.5f;   ///< the last point of the exit path
    static constexpr float kExitPathReach = 1.5f;  ///< the other points of the exit path

    eng::Ref<Customer> customer;
    std::vector<glm::vec3> path;
    int pathIndex = 0;

protected:
    void StateCreated() override;
    /// The ParkCustomer view of the customer, or nullptr.
    ParkCustomer* AsParkCustomer() const;
    /// Walks toward `target` facing along the path.
    void WalkTo(const glm::vec3& target);
    /// Faces along the path (no look target).
    void FacePath();
    bool Reached(const glm::vec3& target, float distance) const;
    glm::vec3 Position() const;
    /// `pathIndex` + 1, kept within the path.
    void AdvancePath();
};

/// Just spawned at the entrance: it turns into the queue once at its queue's spawn point.
class CustomerEnterState final : public CustomerBaseState {
public:
    void EnterState() override;
    void UpdateState() override;
};

/// Walking to its slot in its task's queue and standing there; at the head it asks for a counter.
class CustomerQueueState final : public CustomerBaseState {
public:
    void EnterState() override;
    void UpdateState() override;
    void ExitState() override;

private:
    void PathToSlot();
    eng::Ref<CustomerTaskController> currentTaskController_;  ///< the task the path was made for
};

/// Standing at the counter that serves it.
class CustomerRequestServiceState final : public CustomerBaseState {
public:
    glm::vec3 position{0.0f};

    void EnterState() override;
    void UpdateState() override;
    void ExitState() override;
};

/// At the head of a line no counter could take; the queue's next update wakes it.
class CustomerWaitState final : public CustomerBaseState {
public:
    void EnterState() override;
    void ExitState() override;
};

/// Walking from the queue to its ride's entrance.
class CustomerGoToAttractionState final : public CustomerBaseState {
public:
    void UpdateState() override;
};

/// Seated on its ride: under the seat, facing where the seat looks, until the ride releases it at its exit.
class CustomerRidingAttactionState final : public CustomerBaseState {
public:
    void EnterState() override;
    void UpdateState() override;
    void ExitState() override;

private:
    void FaceSeat();
    eng::Transform* ParentBefore() const;
    eng::Ref<ParkCustomer> parkCustomer_;
    eng::Ref<eng::GameObject> parentBefore_;  ///< where it goes back to when it steps out
};

/// Sick after a ride: it walks to the ride's sickness spot and, when no mess lies there, starts being sick; the
/// start of its sickness leaves the mess, the end sends it out (ParkCustomer::PukeAction, FinishPuke). Where a mess
/// lies already, it leaves the park.
class CustomerPukeState final : public CustomerBaseState {
public:
    static constexpr float kSpotReach = 1.0f;

    void EnterState() override;
    void UpdateState() override;
    bool HasPuked() const { return hasPuked_; }

private:
    /// A mess lies at the spot (the spot holds a child).
    bool MessLies() const;
    eng::Ref<ParkCustomer> parkCustomer_;
    bool hasPuked_ = false;
};

/// Given a store by its counter: walking to the store's serving spot, where the store serves it.
class CustomerWaitingForFoodState final : public CustomerBaseState {
public:
    void UpdateState() override;
};

/// Given a rest room by its counter: walking to the rest room's door.
class CustomerGoToToiletState final : public CustomerBaseState {
public:
    void UpdateState() override;
};

/// Inside a rest room until the rest room lets it out at its door.
class CustomerUsingToiletState final : public CustomerBaseState {
public:
    void EnterState() override;
    void ExitState() override;

private:
    eng::Ref<ParkCustomer> parkCustomer_;
};

/// Held at a spa table; the table does the rest.
class CustomerGoToServiceState final : public CustomerBaseState {};

/// The VIP visitor at its offer's spot, waiting to be woken: nothing moves it.
class VIPParkCustomerIdleState final : public CustomerBaseState {
public:
    void EnterState() override;
};

/// Walking out of the park by the exit path; at its end the customer is forgotten and removed, except the VIP
/// visitor, which stands there announcing its departure every frame until its offer withdraws it.
class CustomerLeaveParkState final : public CustomerBaseState {
public:
    void EnterState() override;
    void UpdateState() override;
};
