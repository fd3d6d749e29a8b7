#pragma once

#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "game/progression/unlocks/SpendController.h"
#include "game/progression/unlocks/UpgradableController.h"

namespace IdleFramework {
class CurrencyData;
}

/// The timed pay area of an upgradable: one step of every owed currency per time-out while the player stands in
/// it, sized by the unlock timer table, flown from the player into the area. It takes nothing while the level is
/// blocked or can no longer be bought, and every level-up ends the visit.
class UpgradableSpendController : public SpendController {
public:
    template <class V>
    void Describe(V& v)
    {
        DescribeSpend(v);
    }

    /// The upgradable on this object, else the nearest above it; found at creation.
    UpgradableController* Upgradable() const { return upgradable_.Get(); }

    /// The step for `currency`, from the last price entry of that currency (its remaining cost v and price p):
    /// 10 up to v = 10, 20 up to 100, 100 up to 500, 200 up to 1000, 1000 above; times `multiplier` when p > 10000,
    /// again when 100 < v < 1000 and p > 1000, and again when 10 < v < 100 and p > 100. Without an entry of that
    /// currency, v is the largest double and p the first price.
    float GetCurrentStepAmount(const IdleFramework::CurrencyData& currency) const;
    using SpendController::GetCurrentStepAmount;

    void OnInteractionBegin() override;
    void OnInteractionEnd() override;
    void OnTimeout() override;
    /// The stop latch, something payable, a level that may still be bought, and no blocker.
    bool CanTimeInteract() override;

protected:
    InteractionController& NewInstance() override { return AddInstance<UpgradableSpendController>(); }
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Controller_OnSpend(const CurrencyAmountEventArgs& e);

    eng::Ref<UpgradableController> upgradable_;
    eng::ScopedConnection spend_;
    eng::ScopedConnection costReset_;
};
