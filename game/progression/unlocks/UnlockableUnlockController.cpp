/*
 * Ties a stepped pay area to the unlockable found when the component is created. Beginning and
 * ending an interaction bracket a transaction on that unlockable, and a step in between hands it
 * one amount, which depends on how far the steps have advanced.
 */
#include "game/progression/unlocks/UnlockableUnlockController.h"

#include "game/progression/unlocks/UnlockAreaRules.h"
#include "game/progression/unlocks/UnlockableController.h"

#include <cmath>

float UnlockableUnlockController::CurrentStepAmount() const
{
    // With minSpend 1, maxSpend 10 and a step percent of 0.25, 1 + 9 x 0.25 = 3.25 becomes 4.
    return std::ceil(minSpend + (maxSpend - minSpend) * CurrentStepPercent());
}

void UnlockableUnlockController::OnCreate()
{
    unlockable_ = UnlockAreaRules::Find(*this);
}

InteractionController& UnlockableUnlockController::GetInstance()
{
    // The cast relies on NewInstance adding this same type. The range is copied on every call, so
    // the instance follows the values of the area that asked for it.
    auto& instance = static_cast<UnlockableUnlockController&>(StepInteractionController::GetInstance());
    instance.minSpend = minSpend;
    instance.maxSpend = maxSpend;
    return instance;
}

void UnlockableUnlockController::OnInteractionBegin()
{
    StepInteractionController::OnInteractionBegin();
    UnlockAreaRules::BeginTransaction(unlockable_.Get());
}

void UnlockableUnlockController::OnInteractionEnd()
{
    StepInteractionController::OnInteractionEnd();
    UnlockAreaRules::EndTransaction(unlockable_.Get());
}

bool UnlockableUnlockController::CanStepInteraction()
{
    return StepInteractionController::CanStepInteraction() && UnlockAreaRules::MayPay(unlockable_.Get()) &&
           UnlockAreaRules::StepMayGo(*this);
}

void UnlockableUnlockController::OnStepInteraction()
{
    if (UnlockableController* target = unlockable_.Get()) {
        target->TryPayAmount(CurrentStepAmount());
    }
}
