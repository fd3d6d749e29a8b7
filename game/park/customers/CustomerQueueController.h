#pragma once

#include "engine/core/Object.h"
#include "engine/data/ObjectReference.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

class Customer;
class CustomerTaskController;
class StateMachine;

/// A service point's line of customers at evenly spaced slots, front first.
class CustomerQueueController : public eng::Component {
public:
    static constexpr float kUpdateInterval = 2.0f;  ///< seconds of game time

    eng::Ref<eng::GameObject> queueStart;
    glm::vec3 queueOffset{0.0f, 0.0f, -1.0f};
    int maxCustomers = -1;  ///< capacity; negative: no limit
    bool generateCustomer = false;
    eng::Ref<eng::GameObject> customerSpawnTransform;

    template <class V>
    void Describe(V& v)
    {
        v("queueStart", queueStart);
        v("queueOffset", queueOffset);
        v("maxCustomers", maxCustomers);
        v("generateCustomer", generateCustomer);
        v("customerSpawnTransform", customerSpawnTransform);
    }

    /// True when the capacity is 0 or more and the line holds at least that many.
    bool IsQueueFull() const;
    int QueueSize() const;
    CustomerTaskController* TaskController() const { return balconController_.Get(); }

    /// Appends the customer unless it is in line already.
    void AddCustomer(Customer& customer);
    /// Takes the customer out of the line when it is there, then moves the line on.
    void RemoveCustomer(Customer& customer);
    /// Drops customers that are gone, then wakes the front customer when it waits for a counter, so that it asks
    /// again. Also runs every kUpdateInterval seconds.
    void UpdateQueue();
    Customer* GetFirstCustomerInLine() const;
    /// Position in line, -1 when absent.
    int GetCustomerQueueIndex(const Customer& customer) const;
    /// Slot i: the first slot plus i offsets.
    glm::vec3 GetCustomerPosition(int index) const;
    /// The slot the customer walks to: its place in line, one further up while the front customer stands at the
    /// counter.
    glm::vec3 GetCustomerPosition(const Customer& customer) const;
    const std::vector<eng::Ref<Customer>>& GetCustomers() const { return queue_; }

protected:
    void OnCreate() override;
    /// A negative capacity takes the park's.
    void OnStart() override;
    void OnUpdate() override;

private:
    /// The entrance queue's arrivals: one each customerEnterInterval while the line and the park have room.
    void SpawnUpdate(float deltaTime);
    bool TrySpawn();

    float customerEnterTime_ = 0.0f;
    float updateTime_ = 0.0f;
    std::vector<eng::Ref<Customer>> queue_;
    eng::Ref<CustomerTaskController> balconController_;
    // The last front customer's state machine as GetCustomerPosition found it, and at which structure version.
    mutable const Customer* frontSeen_ = nullptr;  ///< compared only, never followed
    mutable const StateMachine* frontMachine_ = nullptr;
    mutable std::uint64_t frontSeenAt_ = 0;
};
