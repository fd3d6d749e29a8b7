#include "game/progression/unlocks/UnlockableSpendTimeInteractionController.h"

#include "game/framework/economy/CurrencyData.h"
#include "game/progression/unlocks/UnlockAreaRules.h"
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
    return ApplyMultipliers(step, v, p);
}

void UnlockableSpendTimeInteractionController::OnCreate()
{
    SpendController::OnCreate();
    unlockable_ = UnlockAreaRules::Find(*this);
}

void UnlockableSpendTimeInteractionController::OnInteractionBegin()
{
    SpendController::OnInteractionBegin();
    UnlockAreaRules::BeginTransaction(unlockable_.Get());
}

void UnlockableSpendTimeInteractionController::OnInteractionEnd()
{
    SpendController::OnInteractionEnd();
    UnlockAreaRules::EndTransaction(unlockable_.Get());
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
    return SpendController::CanTimeInteract() && UnlockAreaRules::MayPay(unlockable_.Get());
}
