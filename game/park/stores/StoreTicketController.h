#pragma once

#include "engine/core/Object.h"
#include "game/park/customers/CustomerTaskController.h"

class StoreController;

/// A store's service point: the front customer is handed to a counter only while the store has stock.
class StoreTicketController final : public TicketController {
public:
    template <class V>
    void Describe(V& v)
    {
        DescribeTask(v);
    }

    StoreController* Store() const { return store_.Get(); }
    void TryAssignCustomerToHost(Customer& customer) override;

protected:
    void OnCreate() override;

private:
    eng::Ref<StoreController> store_;  ///< found among the parents
};
