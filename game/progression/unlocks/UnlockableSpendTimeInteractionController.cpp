/*
 * Pays into an unlockable at each time-out, with step sizes taken from the unlock table. The
 * target is found once at creation, and the start and end of an interaction bracket the payments
 * as one transaction. A time-out works out the steps from the price and the remaining costs and
 * hands them over in a single call.
 */
#include "game/progression/unlocks/UnlockableSpendTimeInteractionController.h"

#include "game/framework/economy/CurrencyData.h"
#include "game/progression/unlocks/UnlockAreaRules.h"
#include "game/progression/unlocks/UnlockableController.h"

float UnlockableSpendTimeInteractionController::GetCurrentStepAmount(const IdleFramework::CurrencyData& currency) const
{
    const UnlockableController* target = unlockable_.Get();
    if (target == nullptr) {
        // Empty lists stand for a missing target, so the caller still gets a table step instead of
        // a failure.
        return UnlockTableStep({}, {}, currency);
    }
    return UnlockTableStep(target->Costs(), target->CurrentCosts(), currency);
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
    // The amounts are matched to the costs by position, so they must keep the order of
    // CurrentCosts().
    target->TryPayAmount(UnlockTableSteps(target->Costs(), target->CurrentCosts()));
}

bool UnlockableSpendTimeInteractionController::CanTimeInteract()
{
    return SpendController::CanTimeInteract() && UnlockAreaRules::MayPay(unlockable_.Get());
}
