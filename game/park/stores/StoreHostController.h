#pragma once

#include "game/park/customers/HostController.h"

/// A store's counter: the customer it serves is given the store and walks to the store's serving spot.
class StoreHostController final : public HostController {
public:
    template <class V>
    void Describe(V& v)
    {
        DescribeHost(v);
    }

    bool TryAssignTask(Customer& customer) override;
    /// The saved line comes back at its slots, each customer queueing again for this service point.
    void LoadCustomers() override;

protected:
    InteractionController& NewInstance() override { return AddInstance<StoreHostController>(); }
};
