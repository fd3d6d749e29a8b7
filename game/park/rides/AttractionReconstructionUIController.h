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

#include <optional>
#include <vector>

class AttractionReconstructionController;

/// The rows of a rebuild price: one row per remaining currency with its icon and short amount, counting to each new
/// remaining amount over 0.5 s of game time as the player pays, and back to the full price after a rebuild.
class AttractionReconstructionUIController : public CountingCostLabels {
public:
    struct Cost {
        eng::Ref<eng::ui::Image> icon;
        eng::Ref<eng::ui::Label> label;
        eng::Ref<eng::GameObject> check;    ///< unused
        eng::Ref<eng::GameObject> content;  ///< the row, shown while its entry exists

        template <class V>
        void Describe(V& v)
        {
            v("icon", icon);
            v("label", label);
            v("check", check);
            v("content", content);
        }
    };

    std::vector<Cost> costs;
    eng::Ref<eng::GameObject> content;

    template <class V>
    void Describe(V& v)
    {
        v("costs", costs);
        v("content", content);
    }

    /// The rebuild price on this object or above it, found at creation.
    AttractionReconstructionController* reconstructionController() const { return reconstruction_.Get(); }

    /// Shows `value` on row `index`: at once, or counting from the value shown now. No promise without rows to
    /// show; an interrupted count leaves its promise pending.
    std::optional<eng::Promise<>> SetValue(double value, int index, bool instant);
    /// Row `index`: its label on, the icon of the currency it owes and the short amount of `value`.
    void UpdateState(double value, int index) override;
    /// The rows of the remaining entries on, the others off, each at once to its remaining amount.
    void UpdateState();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Upgradable_OnSpend();
    /// Fresh copies of the current price to count from, one count slot each, then every row at once.
    void ShowPrice();
    double Remaining(int index) const;
    int RemainingCount() const;

    eng::Ref<AttractionReconstructionController> reconstruction_;
    eng::ScopedConnection spend_;
    eng::ScopedConnection reconstruct_;
    eng::ScopedConnection costsReset_;
};
