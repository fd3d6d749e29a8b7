/*
 * Connects a timed pay area to the upgradable found at creation. While enabled, it passes that
 * upgradable's spends on to the base class and ends the interaction when the costs are reset. A
 * visit starts by clearing the sums paid, each time-out offers one step per price entry, and the
 * end of the visit is announced as the end of the transaction.
 */
#include "game/progression/unlocks/UpgradableSpendController.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/framework/economy/CurrencyData.h"

#include <algorithm>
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
    // The handlers capture this object, so both connections are held in members that OnDisable
    // resets; a disabled area no longer reacts.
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
    const UpgradableController* target = upgradable_.Get();
    if (target == nullptr) {
        return UnlockTableStep({}, {}, currency);
    }
    return UnlockTableStep(target->Costs(), target->CurrentCosts(), currency);
}

void UpgradableSpendController::OnInteractionBegin()
{
    SpendController::OnInteractionBegin();
    if (UpgradableController* target = upgradable_.Get()) {
        std::vector<double>& deltas = target->Deltas();
        // Only slots that stand for a price entry are cleared: with 4 slots and 2 entries, slots 0
        // and 1 go back to 0. The minimum keeps the fill inside the vector.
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
    // The table's steps may exceed what is left, as TryPayAmount lowers each one: a step of 10
    // with 7 owed takes at most 7.
    target->TryPayAmount(UnlockTableSteps(target->Costs(), target->CurrentCosts()));
}

bool UpgradableSpendController::CanTimeInteract()
{
    const UpgradableController* target = upgradable_.Get();
    // A level that can no longer be bought takes nothing, so it plays no coin loop either.
    return SpendController::CanTimeInteract() && target != nullptr && target->CanPayAnyAmount() &&
           target->CanUpgrade() && !target->IsBlocked();
}
