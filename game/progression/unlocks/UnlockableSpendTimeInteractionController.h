#pragma once

#include "engine/core/Object.h"
#include "game/progression/unlocks/SpendController.h"
#include "game/progression/unlocks/UnlockableController.h"

namespace IdleFramework {
class CurrencyData;
}

/// A pay area that pays one step of every owed currency per time-out while the player stands in it, each step
/// sized by the unlock table from that currency's remaining cost and price.
class UnlockableSpendTimeInteractionController : public SpendController {
public:
    template <class V>
    void Describe(V& v)
    {
        DescribeSpend(v);
    }

    /// The unlockable on this object, else the nearest above it; found at creation.
    UnlockableController* Unlockable() const { return unlockable_.Get(); }

    /// The step for `currency`, from the last price entry of that currency (its remaining cost v and price p):
    /// 10 up to v = 10, 20 up to 100, 100 up to 500, 200 up to 1000, 1000 above; times `multiplier` when p > 10000,
    /// again when 100 < v < 1000 and p > 1000, and again when 10 < v < 100 and p > 100. Without an entry of that
    /// currency, v is the largest double and p the first price.
    float GetCurrentStepAmount(const IdleFramework::CurrencyData& currency) const;
    using SpendController::GetCurrentStepAmount;

    void OnInteractionBegin() override;
    void OnInteractionEnd() override;
    void OnTimeout() override;
    /// The stop latch, a payable object and its `unlockable` flag.
    bool CanTimeInteract() override;

protected:
    InteractionController& NewInstance() override { return AddInstance<UnlockableSpendTimeInteractionController>(); }
    void OnCreate() override;

private:
    eng::Ref<UnlockableController> unlockable_;
};
