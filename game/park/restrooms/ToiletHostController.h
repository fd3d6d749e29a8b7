#pragma once

#include "game/park/customers/SingleCustomerHostController.h"

/// A rest room's counter: the customer it serves is given the rest room, while it is clean and free, and walks to
/// its door.
class ToiletHostController final : public SingleCustomerHostController {
public:
    template <class V>
    void Describe(V& v)
    {
        DescribeHost(v);
    }

protected:
    SingleCustomerServicePoint* ServicePoint() const override;
    InteractionController& NewInstance() override { return AddInstance<ToiletHostController>(); }
};
