#pragma once

#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/data/ObjectReference.h"
#include "engine/time/Routine.h"
#include "game/park/customers/Customer.h"
#include "game/player/carrying/ResourceGenerator.h"
#include "game/services/offers/VIPCustomerController.h"

/// The VIP visitor of the VIP offer. It waits at its offer's spot until the offer's reward is given, then walks to
/// one of the VIP rides, rides it and leaves the park, dropping tip piles on its way. It never gets sick and is
/// never sent to a store or a rest room; at the end of its way out the offer withdraws it (it is not destroyed).
class VIPParkCustomer final : public ParkCustomer {
public:
    eng::Ref<VIPCustomerController> customerController;  ///< the offer that wakes it
    eng::Ref<ResourceGenerator> moneyGenerator;          ///< drops the tip piles
    float timer = 0.0f;

    template <class V>
    void Describe(V& v)
    {
        ParkCustomer::Describe(v);
        v("customerController", customerController);
        v("moneyGenerator", moneyGenerator);
        v("timer", timer);
    }

    /// The offer's reward was given: unless it already has a ride, it is sent to a VIP ride and starts tipping.
    void StartBehaviour();
    /// Tips drop only while it walks: not in a line, not while waiting to be woken, not while riding.
    bool CanGenerateMoney() const;
    /// One drop: pilesSpawnNumber piles of the VIP tip (a fraction makes one more).
    void GenerateTips();
    bool IsTipping() const { return tipping_; }

protected:
    /// Listens to its ride's clip events and to its offer; it waits to be woken.
    void OnEnable() override;
    void OnStart() override;
    /// Forgets its ride and seat and stops tipping.
    void OnDisable() override;

private:
    void Listen();
    eng::Routine Tips();

    eng::ScopedConnection enterAttraction_;
    eng::ScopedConnection startAttraction_;
    eng::ScopedConnection rewardsGiven_;
    eng::RoutineHandle tips_;
    bool tipping_ = false;
};
