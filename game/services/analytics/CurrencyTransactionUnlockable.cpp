/*
 * Reports what a finished payment on an unlockable took, one analytics event per currency. While
 * enabled it listens for the end of the target's transaction, then walks the target's own list of
 * deltas, matching each by position to a cost, and sets them back to zero for the next payment.
 */
#include "game/services/analytics/CurrencyTransactionUnlockable.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/framework/economy/CurrencyController.h"
#include "game/framework/economy/CurrencyData.h"
#include "game/services/analytics/AnalyticsManager.h"

void CurrencyTransactionUnlockable::OnEnable()
{
    if (UnlockableController* target = unlockable.Get()) {
        transactionEnded_ = target->OnTransactionEnd().Connect([this](UnlockableController&) { SendEvent(); });
    }
}

void CurrencyTransactionUnlockable::OnDisable()
{
    transactionEnded_.Reset();
}

void CurrencyTransactionUnlockable::SendEvent()
{
    CustomEventsID* ids = customEventsID.Get();
    if (ids == nullptr) {
        eng::log::Info("---------------Object {} Does not have ref of Custom ID------------------",
                       GetGameObject().Name());
        return;
    }
    if (ids->ID().empty()) {
        return;
    }
    UnlockableController* target = unlockable.Get();
    if (target == nullptr) {
        return;
    }
    AnalyticsManager* analytics = AnalyticsManager::Instance();
    // A missing manager does not end the method, because the loop below must still run to zero the
    // deltas.
    if (analytics == nullptr) {
        eng::log::Warn("[CurrencyTransactionUnlockable] {}: no AnalyticsManager in the scene; payments not reported",
                       GetGameObject().Name());
    }
    std::vector<double>& deltas = target->Deltas();
    const std::vector<IdleFramework::CurrencyAmount>& costs = target->Costs();
    for (std::size_t i = 0; i < deltas.size(); ++i) {
        if (deltas[i] > 0.0 && analytics != nullptr && i < costs.size()) {
            const IdleFramework::CurrencyController* currency = costs[i].Currency();
            const auto& data = costs[i].GetCurrencyData();
            // Deltas count what was taken, while the event expects a balance change: 50 taken is
            // passed as -50, which the event turns back into 50 paid.
            analytics->CurrencyTransactionCustomEvent(-deltas[i], currency != nullptr ? currency->Amount() : 0.0,
                                                      kCategory, ids->ID(), data != nullptr ? data->Id() : "");
        }
        // Cleared in every case, so the next run reports only what it takes.
        deltas[i] = 0.0;
    }
}
