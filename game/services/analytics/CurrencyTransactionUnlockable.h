#pragma once

#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/data/ObjectReference.h"
#include "engine/scene/Component.h"
#include "game/progression/unlocks/UnlockableController.h"
#include "game/services/analytics/CustomEventsID.h"

/// Reports what the player paid into an unlockable when a payment run ends: one "moneyTransaction" per currency
/// paid, under the object's analytics id, after which the unlockable's running deltas start again from 0.
class CurrencyTransactionUnlockable final : public eng::Component {
public:
    static constexpr const char* kCategory = "unlocks";

    eng::Ref<UnlockableController> unlockable;
    eng::Ref<CustomEventsID> customEventsID;

    template <class V>
    void Describe(V& v)
    {
        v("unlockable", unlockable);
        v("customEventsID", customEventsID);
    }

    /// Sends the payments of the run that just ended and clears the deltas. Without an id component it logs and
    /// leaves the deltas; with an empty id it does nothing.
    void SendEvent();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    eng::ScopedConnection transactionEnded_;
};
