#pragma once

#include "engine/scene/Component.h"
#include "engine/time/Routine.h"
#include "engine/tween/Promise.h"
#include "game/framework/economy/CurrencyAmount.h"

#include <vector>

/// Price labels that count: each label shows a value of its own and counts from it to a new one over 0.5 s of game
/// time. What the labels of an unlockable's price, an upgradable's level and a ride's rebuild share.
class CountingCostLabels : public eng::Component {
public:
    /// Seconds of game time a label takes to count to a new value.
    static constexpr double kCountSeconds = 0.5;

    /// The value each label shows, one per remaining cost.
    std::vector<IdleFramework::CurrencyAmount> currencyCosts;

    /// Whether label `index` is counting now.
    bool IsCounting(int index) const;
    /// Label `index` showing `value`; called at every step of a count.
    virtual void UpdateState(double value, int index) = 0;

protected:
    /// Shows `value` on label `index`, which has a shown value: at once, or counting from the value shown now (a
    /// disabled component starts no count). The promise resolves when the value is shown; an interrupted count
    /// leaves it pending.
    eng::Promise<> ShowValue(double value, int index, bool instant);
    /// A shown value per entry of `owed`, each a copy of it, and no count running.
    void CopyValues(const std::vector<IdleFramework::CurrencyAmount>& owed);
    void StopCount(int index);
    /// No label counts: for OnDisable, where the routines are stopped already.
    void ForgetCounts();

private:
    struct Count {
        eng::RoutineHandle routine;
        bool running = false;
    };

    eng::Routine CountTo(double from, double to, int index, eng::Promise<> shown);

    std::vector<Count> counts_;  ///< one per shown value
};
