#pragma once

#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "game/player/interaction/InteractionController.h"

class Customer;

/// The spot where a store or a rest room takes its customer: any customer stepping in is announced, and the area
/// lets it go at once.
class CustomerDetector : public InteractionController {
public:
    template <class V>
    void Describe(V& v)
    {
        DescribeInteraction(v);
    }

    /// The customer that stepped in last.
    Customer* CurrentCustomer() const { return currentCustomer_.Get(); }
    eng::Sink<void()> OnCustomerDetected() { return onCustomerDetected_; }

    void OnInteractionBegin() override;

protected:
    InteractionController& NewInstance() override { return AddInstance<CustomerDetector>(); }

private:
    eng::Ref<Customer> currentCustomer_;
    eng::Signal<void()> onCustomerDetected_;
};
