#pragma once

#include "engine/core/Signal.h"
#include "game/player/interaction/TimerInteractionController.h"

/// A service point's counter: a timed area where a standing actor serves the customer at the front. Each served
/// customer is announced through OnCustomerAssignedTask (the queue moves on, the counter's payment earns its fee).
class HostController : public TimerInteractionController {
public:
    template <class V>
    void Describe(V& v)
    {
        DescribeTimer(v);
    }

    eng::Sink<void()> OnCustomerAssignedTask() { return onCustomerAssignedTask_; }

protected:
    InteractionController& NewInstance() override { return AddInstance<HostController>(); }
    /// A customer has been served here.
    void CustomerServed() { onCustomerAssignedTask_.Emit(); }

private:
    eng::Signal<void()> onCustomerAssignedTask_;
};
