#pragma once

#include "game/park/customers/SingleCustomerHostController.h"

/// A store's counter: the customer it serves is given the store, while it has stock and is free, and walks to the
/// store's serving spot.
class StoreHostController final : public SingleCustomerHostController {
public:
    template <class V>
    void Describe(V& v)
    {
        DescribeHost(v);
    }

protected:
    SingleCustomerServicePoint* ServicePoint() const override;
    InteractionController& NewInstance() override { return AddInstance<StoreHostController>(); }
};
