#pragma once

#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/data/ObjectReference.h"
#include "engine/scene/Component.h"
#include "game/framework/economy/CurrencyAmount.h"
#include "game/player/carrying/CollectibleController.h"
#include "game/player/carrying/ResourceGenerator.h"
#include "game/player/carrying/ResourceStackController.h"

#include <vector>

class BalconMoneyStackController;
class HostController;

/// A counter's fee: every customer its counter serves pays `feeValue`, as blocks that fly into the counter's
/// money stack, or straight to the player standing on that stack, or (at a counter without a stack) lie loose on
/// the ground as pick-ups up to a cap.
class BalconPaymentController : public eng::Component {
public:
    static constexpr float kMergeJumpPower = 2.0f;
    static constexpr float kMergeJumpSeconds = 0.4f;

    eng::Ref<HostController> hostController;  ///< found among the parents when created, unless set
    eng::Ref<BalconMoneyStackController> stackController;
    eng::Ref<ResourceGenerator> paymentGenerator;
    eng::Ref<ResourceStackController> resourceStack;  ///< where blocks start when they fly to the player
    IdleFramework::CurrencyAmount feeValue;
    float maxNumOfCoins = 5.0f;
    std::vector<eng::Ref<CollectibleController>> money;  ///< the loose coins lying now

    template <class V>
    void Describe(V& v)
    {
        DescribePayment(v);
    }

    /// One served customer's fee.
    void PayEntranceFee();

protected:
    template <class V>
    void DescribePayment(V& v)
    {
        v("hostController", hostController);
        v("stackController", stackController);
        v("paymentGenerator", paymentGenerator);
        v("resourceStack", resourceStack);
        v("feeValue", feeValue);
        v("maxNumOfCoins", maxNumOfCoins);
    }
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void PayToPlayer(BalconMoneyStackController& stack);
    void PayIntoStack(BalconMoneyStackController& stack);
    void PayLoose();

    eng::ScopedConnection served_;
};

/// A ride's fee: its cap of loose coins follows the ride's open seats.
class AttractionPaymentController final : public BalconPaymentController {
public:
    int minNumOfSeats = 6;

    template <class V>
    void Describe(V& v)
    {
        DescribePayment(v);
        v("minNumOfSeats", minNumOfSeats);
    }

    /// The cap becomes the larger of `minNumOfSeats` and the ride's open seats.
    void UpdateRideTips(int newCapacity);
};
