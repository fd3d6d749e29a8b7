#pragma once

#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/data/ObjectReference.h"
#include "engine/scene/Component.h"
#include "game/progression/unlocks/UpgradableController.h"

/// Reports what the player paid into an upgradable when a payment run ends: one "moneyTransaction" per entry paid,
/// under the upgrade's id, after which the running deltas start again from 0.
class CurrencyTransactionUpgradable final : public eng::Component {
public:
    static constexpr const char* kCategory = "upgrades";

    eng::Ref<UpgradableController> upgradable;

    template <class V>
    void Describe(V& v)
    {
        v("upgradable", upgradable);
    }

    /// Sends the payments of the run that just ended and clears their deltas. The balance and currency reported are
    /// always the main currency's, whichever currency was paid.
    void SendEvent();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    eng::ScopedConnection transactionEnded_;
};
