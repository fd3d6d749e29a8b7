#pragma once

#include "game/park/customers/HostController.h"

class SingleCustomerServicePoint;

/// The counter of a service point that serves one customer at a time (a food store, a rest room): the customer it
/// serves is handed to the point while the point is open and free, or when it is that customer's already.
class SingleCustomerHostController : public HostController {
public:
    bool TryAssignTask(Customer& customer) override;
    /// The saved line comes back at its slots, each customer queueing again for this service point.
    void LoadCustomers() override;

protected:
    /// The service point it serves, found among its parents.
    virtual SingleCustomerServicePoint* ServicePoint() const = 0;
};
