#pragma once

#include "engine/core/Object.h"
#include "engine/data/ObjectReference.h"
#include "engine/scene/Component.h"

#include <vector>

class Customer;
class CustomerQueueController;
class HostController;

/// Hands the front customer of a service point's queue to a free counter.
class CustomerTaskController : public eng::Component {
public:
    eng::Ref<CustomerQueueController> queueController;
    std::vector<eng::Ref<HostController>> hostControllers;

    template <class V>
    void Describe(V& v)
    {
        DescribeTask(v);
    }

    /// Offers the customer at the front to the counters in order, passing over a busy one that serves one at a
    /// time (unless it is busy with this customer): the first it accepts as its host has it request service; with
    /// none it waits to be woken by the queue.
    virtual void TryAssignCustomerToHost(Customer& customer);

protected:
    template <class V>
    void DescribeTask(V& v)
    {
        v("queueController", queueController);
        v("hostControllers", hostControllers);
    }
};

/// A service point's task controller: without authored counters it takes every counter below it.
class TicketController : public CustomerTaskController {
public:
    template <class V>
    void Describe(V& v)
    {
        DescribeTask(v);
    }

protected:
    void OnCreate() override;
};
