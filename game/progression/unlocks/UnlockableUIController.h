#pragma once

#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/data/ObjectReference.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Routine.h"
#include "engine/tween/Promise.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/framework/economy/CurrencyAmount.h"
#include "game/progression/unlocks/CountingCostLabels.h"
#include "game/progression/unlocks/CurrencyAmountEventArgs.h"
#include "game/progression/unlocks/UnlockableController.h"

#include <optional>
#include <vector>

/// The world-space labels of what is still owed for the unlockable above: one layout per number of currencies in
/// the price, each with an icon and a count per currency that counts down toward every new remaining cost over
/// 0.5 s of game time, and a check mark once a currency is paid off.
class UnlockableUIController : public CountingCostLabels {
public:
    /// The label of one currency.
    struct Cost {
        eng::Ref<eng::ui::Image> icon;
        eng::Ref<eng::ui::Label> label;
        eng::Ref<eng::GameObject> check;    ///< shown once the currency is paid off; may be absent
        eng::Ref<eng::GameObject> content;  ///< kept with the entry; nothing switches it

        template <class V>
        void Describe(V& v)
        {
            v("icon", icon);
            v("label", label);
            v("check", check);
            v("content", content);
        }
    };

    /// One layout: its root object and one label per currency, in price order.
    struct CostUI {
        eng::Ref<eng::GameObject> state;
        std::vector<Cost> costs;

        template <class V>
        void Describe(V& v)
        {
            v("state", state);
            v("costs", costs);
        }
    };

    /// By number of currencies: the layout at position p serves a price of p + 1 currencies.
    std::vector<CostUI> costUIs;
    /// The labels of the layout in use, set on every display.
    std::vector<Cost> costs;

    template <class V>
    void Describe(V& v)
    {
        DescribeLabels(v);
    }

    /// The first unlockable on this object or above it, found at creation; null when there is none (the labels
    /// then show nothing).
    UnlockableController* Unlockable() const { return unlockable_.Get(); }
    void SetUnlockable(UnlockableController* unlockable) { unlockable_ = unlockable; }

    /// Shows `value` on label `index`: at once, or counting from the value shown now. The promise resolves when
    /// the value is shown; an interrupted count leaves its promise pending. No promise when there are no labels.
    std::optional<eng::Promise<>> SetValue(double value, int index, bool instant);

    /// Shows the layout for the price's number of currencies (none while the object may not be paid for), then
    /// label `index` with `value`.
    void UpdateState(double value, int index) override;
    /// Label `index` of the layout in use: the currency's icon, the check when paid off, else the short amount.
    virtual void SetCosts(double value, int index);
    /// Every label with its remaining cost, without switching layouts.
    virtual void UpdateState();

protected:
    template <class V>
    void DescribeLabels(V& v)
    {
        v("costUIs", costUIs);
    }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

    virtual void Unlockable_OnSpend(UnlockableController& sender, const CurrencyAmountEventArgs& e);

    /// The number of currencies that the layout at position 0 serves: 1 here.
    virtual int FirstLayoutCurrencies() const { return 1; }
    /// Shows exactly the layout for the price's number of currencies, and that only when `visible`.
    void ShowLayouts(bool visible);
    /// SetCosts for the layout at position `layout`; a position without a layout, or an index without a label,
    /// is skipped with one warning per label component.
    void ShowCost(int layout, double value, int index, bool needsCheck);
    /// The remaining cost at `index`, 0 when there is none.
    double Remaining(int index) const;

private:
    void WarnOnce(const std::string& what);

    eng::Ref<UnlockableController> unlockable_;
    eng::ScopedConnection spend_;
    bool warned_ = false;
};
