#pragma once

#include "game/park/customers/HostController.h"

/// A rest room's counter: the customer it serves is given the rest room, while it is clean and free, and walks to
/// its door.
class ToiletHostController final : public HostController {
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
    InteractionController& NewInstance() override { return AddInstance<ToiletHostController>(); }
};
