#include "game/progression/unlocks/UnlockableSpendTimeInteractionController.h"

#include "game/framework/economy/CurrencyData.h"
#include "game/progression/unlocks/UnlockableController.h"

#include <algorithm>
#include <limits>
#include <vector>

float UnlockableSpendTimeInteractionController::GetCurrentStepAmount(const IdleFramework::CurrencyData& currency) const
{
    double v = std::numeric_limits<double>::max();
    double p = 0.0;
    if (const UnlockableController* target = unlockable_.Get()) {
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
    // Three independent tests: a mid-sized remainder of a large price speeds up twice.
    if (p > 10000.0) {
        step *= multiplier;
    }
    if (v > 100.0 && v < 1000.0 && p > 1000.0) {
        step *= multiplier;
    }
    if (v > 10.0 && v < 100.0 && p > 100.0) {
        step *= multiplier;
    }
    return step;
}

void UnlockableSpendTimeInteractionController::OnCreate()
{
    SpendController::OnCreate();
    // The one on this object; a pay area authored as a child of its park object finds the one above it.
    unlockable_ = GetGameObject().GetComponentInParent<UnlockableController>(true);
}

void UnlockableSpendTimeInteractionController::OnInteractionBegin()
{
    SpendController::OnInteractionBegin();
    if (UnlockableController* target = unlockable_.Get()) {
        std::fill(target->Deltas().begin(), target->Deltas().end(), 0.0);
    }
}

void UnlockableSpendTimeInteractionController::OnInteractionEnd()
{
    SpendController::OnInteractionEnd();
    if (UnlockableController* target = unlockable_.Get()) {
        target->EndTransaction();
    }
}

void UnlockableSpendTimeInteractionController::OnTimeout()
{
    UnlockableController* target = unlockable_.Get();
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

bool UnlockableSpendTimeInteractionController::CanTimeInteract()
{
    const UnlockableController* target = unlockable_.Get();
    return SpendController::CanTimeInteract() && target != nullptr && target->CanPayAnyAmount() &&
           target->IsUnlockable();
}
