#include "game/progression/unlocks/UnlockableSpendStepInteractionController.h"

#include "game/player/characters/AICharacterController.h"
#include "game/player/interaction/InteractionActor.h"
#include "game/progression/unlocks/UnlockableController.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

std::string UnlockableSpendStepInteractionController::NumberText(double value)
{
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
    const auto digits = static_cast<double>(NumberText(least).size());
    return static_cast<float>(std::max(1.0, std::pow(10.0, digits - 1.0)));
}

void UnlockableSpendStepInteractionController::OnCreate()
{
    StepInteractionController::OnCreate();
    // The one on this object; a pay area authored as a child of its park object finds the one above it.
    unlockable_ = GetGameObject().GetComponentInParent<UnlockableController>(true);
}

void UnlockableSpendStepInteractionController::OnInteractionBegin()
{
    StepInteractionController::OnInteractionBegin();
    if (UnlockableController* target = unlockable_.Get()) {
        std::fill(target->Deltas().begin(), target->Deltas().end(), 0.0);
    }
}

void UnlockableSpendStepInteractionController::OnInteractionEnd()
{
    StepInteractionController::OnInteractionEnd();
    if (UnlockableController* target = unlockable_.Get()) {
        target->EndTransaction();
    }
}

bool UnlockableSpendStepInteractionController::CanStepInteraction()
{
    UnlockableController* target = unlockable_.Get();
    if (!StepInteractionController::CanStepInteraction() || target == nullptr) {
        return false;
    }
    if (!target->CanPayAnyAmount() || !target->IsUnlockable()) {
        return false;
    }
    if (Timeout() == minTimeout) {  // the first step of a visit waits until the player stands still
        InteractionActor* actor = CurrentActor();
        auto* character = actor != nullptr ? actor->GetGameObject().GetComponent<AICharacterController>() : nullptr;
        if (character == nullptr || character->IsMoving()) {
            return false;
        }
    }
    return true;
}

void UnlockableSpendStepInteractionController::OnStepInteraction()
{
    if (UnlockableController* target = unlockable_.Get()) {
        target->TryPayAmount(GetCurrentStepAmount());
    }
}
