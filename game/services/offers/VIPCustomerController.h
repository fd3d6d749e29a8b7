#pragma once

#include "engine/core/Object.h"
#include "engine/data/ObjectReference.h"
#include "game/services/offers/BoosterRVController.h"

class VIPParkCustomer;

/// The VIP offer's area: the visitor it offers, who sets out on its ride once the reward is given.
class VIPCustomerController final : public BoosterRVController {
public:
    eng::Ref<VIPParkCustomer> vipParkCustomer;  ///< the visitor of this offer

    template <class V>
    void Describe(V& v)
    {
        DescribeBooster(v);
        v("vipParkCustomer", vipParkCustomer);
    }

    /// Hides the offer object, shows the visitor and announces the reward (the visitor then starts its ride).
    void GiveRewards() override;

protected:
    InteractionController& NewInstance() override { return AddInstance<VIPCustomerController>(); }
};
