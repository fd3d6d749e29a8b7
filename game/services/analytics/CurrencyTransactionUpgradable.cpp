/*
 * Turns the end of a payment run into analytics events. The signal is connected only while the
 * component is enabled and leads to SendEvent, which works on the upgradable's own delta list by
 * reference. Clearing an entry there is what keeps the next run from reporting the same payment
 * again.
 */
#include "game/services/analytics/CurrencyTransactionUpgradable.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/framework/economy/CurrencyController.h"
#include "game/framework/economy/IdleManager.h"
#include "game/framework/economy/UpgradeController.h"
#include "game/services/analytics/AnalyticsManager.h"

#include <algorithm>

void CurrencyTransactionUpgradable::OnEnable()
{
    if (UpgradableController* target = upgradable.Get()) {
        transactionEnded_ = target->OnTransactionEnd().Connect([this] { SendEvent(); });
    }
}

void CurrencyTransactionUpgradable::OnDisable()
{
    transactionEnded_.Reset();
}

void CurrencyTransactionUpgradable::SendEvent()
{
    UpgradableController* target = upgradable.Get();
    if (target == nullptr) {
        return;
    }
    AnalyticsManager* analytics = AnalyticsManager::Instance();
    if (analytics == nullptr) {
        eng::log::Warn("[CurrencyTransactionUpgradable] {}: no AnalyticsManager in the scene; payments not reported",
                       GetGameObject().Name());
    }
    const IdleFramework::IdleManager* idle = IdleFramework::IdleManager::Instance();
    // Without a main currency the event still goes out, with a balance of 0 and an empty currency
    // id.
    const IdleFramework::CurrencyController* money = idle != nullptr ? idle->MainCurrency() : nullptr;
    const IdleFramework::UpgradeController* upgrade = target->UpgradeController();
    const std::string source = upgrade != nullptr ? upgrade->Id() : std::string();
    std::vector<double>& deltas = target->Deltas();
    // Stops at the shorter list: with three deltas and two costs, entries 0 and 1 are handled and
    // entry 2 is left as it is.
    const std::size_t count = std::min(deltas.size(), target->CurrentCosts().size());
    for (std::size_t i = 0; i < count; ++i) {
        if (deltas[i] > 0.0 && analytics != nullptr) {
            // Spending is sent as a negative amount, so a delta of 25 goes out as -25.
            analytics->CurrencyTransactionCustomEvent(-deltas[i], money != nullptr ? money->Amount() : 0.0, kCategory,
                                                      source, money != nullptr ? money->Id() : std::string());
        }
        deltas[i] = 0.0;
    }
}
