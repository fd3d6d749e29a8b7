#pragma once

#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/data/ObjectReference.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Routine.h"
#include "engine/tween/Promise.h"
#include "game/framework/economy/CurrencyAmount.h"
#include "game/progression/unlocks/CountingCostLabels.h"
#include "game/progression/unlocks/CurrencyAmountEventArgs.h"
#include "game/progression/unlocks/UnlockableUIController.h"
#include "game/progression/unlocks/UpgradableController.h"

#include <optional>
#include <string>
#include <vector>

/// The world-space labels of what the current level of the upgradable above still costs: a count per currency that
/// runs toward each new remaining cost over 0.5 s of game time, jumps to the next level's price at once on a
/// level-up, and hides with `content` once no level can be bought any more.
class UpgradableUIController : public CountingCostLabels {
public:
    using Cost = UnlockableUIController::Cost;
    using CostUI = UnlockableUIController::CostUI;

    /// By number of currencies: the layout at position p serves a price of p + 1 currencies.
    std::vector<CostUI> costUIs;
    /// The labels in use: authored for plain upgrade labels; a layout's list for layouts.
    std::vector<Cost> costs;
    /// Shown while the upgradable can still level up.
    eng::Ref<eng::GameObject> content;

    template <class V>
    void Describe(V& v)
    {
        DescribeLabels(v);
    }

    /// The first upgradable on this object or above it, found at creation; null when there is none.
    UpgradableController* upgradable() const { return upgradable_.Get(); }
    void SetUpgradable(UpgradableController* target) { upgradable_ = target; }

    /// Shows `value` on label `index`: at once, or counting from the value shown now. The promise resolves when
    /// the value is shown; an interrupted count leaves its promise pending. No promise when there are no labels.
    std::optional<eng::Promise<>> SetValue(double value, int index, bool instant);

    /// `content` by CanUpgrade(), then the authored label `index` with `value` and the upgrade's currency icon.
    void UpdateState(double value, int index) override;
    /// Every label at once to its remaining cost.
    virtual void UpdateState();
    /// Label `index` of the layout for the price's number of currencies: the currency's icon, the check when paid
    /// off, else the short amount.
    virtual void SetCosts(double value, int index);
    /// The next level's price at once on every label, then UpdateState().
    virtual void ResetCosts();

protected:
    template <class V>
    void DescribeLabels(V& v)
    {
        v("costUIs", costUIs);
        v("costs", costs);
        v("content", content);
    }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

    virtual void Upgradable_OnSpend(UpgradableController& sender, const CurrencyAmountEventArgs& e);

    /// The remaining cost at `index`, 0 when there is none.
    double Remaining(int index) const;
    int RemainingCount() const;
    /// Shows each layout exactly when it serves the price's number of currencies and `visible`.
    void ShowLayouts(bool visible);
    /// One shown value per remaining cost, each a copy of it.
    void CopyRemaining();

private:
    void WarnOnce(const std::string& what);

    eng::Ref<UpgradableController> upgradable_;
    eng::ScopedConnection spend_;
    eng::ScopedConnection costReset_;
    bool warned_ = false;
};
