#pragma once

#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "game/player/interaction/InteractionController.h"

class AttractionController;
class ParkCustomer;

/// The area at a ride's entrance: a customer of this ride walking to it takes its seat here and starts entering;
/// anyone else passes through.
class AttractionCustomerDetector : public InteractionController {
public:
    template <class V>
    void Describe(V& v)
    {
        DescribeInteraction(v);
    }

    AttractionController* Attraction() const { return attraction_.Get(); }
    ParkCustomer* CurrentCustomer() const { return currentCustomer_.Get(); }
    eng::Sink<void()> OnCustomerDetected() { return onCustomerDetected_; }

    void OnInteractionBegin() override;

protected:
    void OnStart() override;
    InteractionController& NewInstance() override { return AddInstance<AttractionCustomerDetector>(); }

private:
    eng::Ref<AttractionController> attraction_;
    eng::Ref<ParkCustomer> currentCustomer_;
    eng::Signal<void()> onCustomerDetected_;
};
