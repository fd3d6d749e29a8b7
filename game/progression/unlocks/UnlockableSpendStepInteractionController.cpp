/*
 * Pays into an unlockable in steps whose size follows the smallest cost still owed. The target is
 * found at creation, and the start and end of an interaction bracket the steps as one transaction.
 * Before a step the base class, the unlockable and the step rules must agree; the step then pays
 * the same amount toward each owed currency.
 */
#include "game/progression/unlocks/UnlockableSpendStepInteractionController.h"

#include "game/progression/unlocks/UnlockAreaRules.h"
#include "game/progression/unlocks/UnlockableController.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

std::string UnlockableSpendStepInteractionController::NumberText(double value)
{
    // 64 characters hold the longest text either notation can give here, so the result's error
    // code is not checked. No terminator is written; the returned pointer marks the end.
    std::array<char, 64> buffer{};
    const double magnitude = std::abs(value);
    // Plain notation in the general format's range; the shortest round-trip digits either way.
    const bool plain = magnitude == 0.0 || (magnitude >= 1e-5 && magnitude < 1e15);
    const auto format = plain ? std::chars_format::fixed : std::chars_format::scientific;
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, format);
    return std::string(buffer.data(), result.ptr);
}

float UnlockableSpendStepInteractionController::GetCurrentStepAmount() const
{
    double least = std::numeric_limits<double>::max();
    if (const UnlockableController* target = unlockable_.Get()) {
        for (const auto& owed : target->CurrentCosts()) {
            if (owed.Value() > 0.0 && owed.Value() < least) {
                least = owed.Value();
            }
        }
    }
    // The text length sets the power of ten: 7 has one character and gives 1, 1200 has four and
    // gives 1000. With nothing owed, the largest double is written with 23 characters and gives
    // 10^22, which still fits a float.
    const auto digits = static_cast<double>(NumberText(least).size());
    return static_cast<float>(std::max(1.0, std::pow(10.0, digits - 1.0)));
}

void UnlockableSpendStepInteractionController::OnCreate()
{
    StepInteractionController::OnCreate();
    unlockable_ = UnlockAreaRules::Find(*this);
}

void UnlockableSpendStepInteractionController::OnInteractionBegin()
{
    StepInteractionController::OnInteractionBegin();
    UnlockAreaRules::BeginTransaction(unlockable_.Get());
}

void UnlockableSpendStepInteractionController::OnInteractionEnd()
{
    StepInteractionController::OnInteractionEnd();
    UnlockAreaRules::EndTransaction(unlockable_.Get());
}

bool UnlockableSpendStepInteractionController::CanStepInteraction()
{
    // The checks run left to right and stop at the first refusal, so the step rules are asked only
    // when the base class and the unlockable allow a payment.
    return StepInteractionController::CanStepInteraction() && UnlockAreaRules::MayPay(unlockable_.Get()) &&
           UnlockAreaRules::StepMayGo(*this);
}

void UnlockableSpendStepInteractionController::OnStepInteraction()
{
    if (UnlockableController* target = unlockable_.Get()) {
        // One size serves all currencies: with 35 and 250 owed, the smaller sets a step of 10 for
        // both.
        target->TryPayAmount(GetCurrentStepAmount());
    }
}
