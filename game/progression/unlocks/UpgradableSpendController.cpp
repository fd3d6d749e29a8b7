#include "game/progression/unlocks/UpgradableSpendController.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/framework/economy/CurrencyData.h"

#include <algorithm>
#include <limits>
#include <vector>

void UpgradableSpendController::OnCreate()
{
    SpendController::OnCreate();
    upgradable_ = GetGameObject().GetComponentInParent<UpgradableController>(true);
    if (upgradable_.Get() == nullptr) {
        eng::log::Warn("[UpgradableSpendController] {} has no UpgradableController on it or above it; it takes nothing",
                       GetGameObject().Name());
    }
}

void UpgradableSpendController::OnEnable()
{
    SpendController::OnEnable();
    UpgradableController* target = upgradable_.Get();
    if (target == nullptr) {
        return;
    }
    spend_ = target->OnSpend().Connect(
        [this](UpgradableController&, const CurrencyAmountEventArgs& e) { Controller_OnSpend(e); });
    // A level-up ends the visit: the player steps in again for the next level.
    costReset_ = target->OnCostReset().Connect([this] { EndInteraction(); });
}

void UpgradableSpendController::OnDisable()
{
    SpendController::OnDisable();
    spend_.Reset();
    costReset_.Reset();
}

void UpgradableSpendController::Controller_OnSpend(const CurrencyAmountEventArgs& e)
{
    OnSpend(e);
}

float UpgradableSpendController::GetCurrentStepAmount(const IdleFramework::CurrencyData& currency) const
{
    double v = std::numeric_limits<double>::max();
    double p = 0.0;
    if (const UpgradableController* target = upgradable_.Get()) {
        const auto& prices = target->Costs();
        const auto& owed = target->CurrentCosts();
        if (!prices.empty()) {
            p = prices.front().Value();
        }
        for (std::size_t i = 0; i < prices.size() && i < owed.size(); ++i) {
            const auto& data = prices[i].GetCurrencyData();
            if (data != nullptr && data->Id() == currency.Id()) {  // the last entry of the currency wins
                v = owed[i].Value();
                p = prices[i].Value();
            }
        }
    }
    float step = 10.0f;
    if (v > 1000.0) {
        step = 1000.0f;
    } else if (v > 500.0) {
        step = 200.0f;
    } else if (v > 100.0) {
        step = 100.0f;
    } else if (v > 10.0) {
        step = 20.0f;
    }
    return ApplyMultipliers(step, v, p);
}

void UpgradableSpendController::OnInteractionBegin()
{
    SpendController::OnInteractionBegin();
    if (UpgradableController* target = upgradable_.Get()) {
        std::vector<double>& deltas = target->Deltas();
        const std::size_t count = std::min(deltas.size(), target->CurrentCosts().size());
        std::fill(deltas.begin(), deltas.begin() + static_cast<std::ptrdiff_t>(count), 0.0);
    }
}

void UpgradableSpendController::OnInteractionEnd()
{
    SpendController::OnInteractionEnd();
    if (UpgradableController* target = upgradable_.Get()) {
        target->EndTransaction();
    }
}

void UpgradableSpendController::OnTimeout()
{
    UpgradableController* target = upgradable_.Get();
    if (target == nullptr) {
        return;
    }
    std::vector<float> amounts;
    amounts.reserve(target->CurrentCosts().size());
    for (const auto& owed : target->CurrentCosts()) {
        const auto& data = owed.GetCurrencyData();
        amounts.push_back(data != nullptr ? GetCurrentStepAmount(*data) : 0.0f);
    }
    target->TryPayAmount(amounts);
}

bool UpgradableSpendController::CanTimeInteract()
{
    const UpgradableController* target = upgradable_.Get();
    // A level that can no longer be bought takes nothing, so it plays no coin loop either.
    return SpendController::CanTimeInteract() && target != nullptr && target->CanPayAnyAmount() &&
           target->CanUpgrade() && !target->IsBlocked();
}
