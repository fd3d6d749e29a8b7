#include "game/progression/unlocks/UnlockableUnlockController.h"

#include "game/player/characters/AICharacterController.h"
#include "game/player/interaction/InteractionActor.h"
#include "game/progression/unlocks/UnlockableController.h"

#include <algorithm>
#include <cmath>

float UnlockableUnlockController::CurrentStepAmount() const
{
    return std::ceil(minSpend + (maxSpend - minSpend) * CurrentStepPercent());
}

void UnlockableUnlockController::OnCreate()
{
    // The one on this object; a pay area authored as a child of its park object finds the one above it.
    unlockable_ = GetGameObject().GetComponentInParent<UnlockableController>(true);
}

InteractionController& UnlockableUnlockController::GetInstance()
{
    auto& instance = static_cast<UnlockableUnlockController&>(StepInteractionController::GetInstance());
    instance.minSpend = minSpend;
    instance.maxSpend = maxSpend;
    return instance;
}

void UnlockableUnlockController::OnInteractionBegin()
{
    StepInteractionController::OnInteractionBegin();
    if (UnlockableController* target = unlockable_.Get()) {
        std::fill(target->Deltas().begin(), target->Deltas().end(), 0.0);
    }
}

void UnlockableUnlockController::OnInteractionEnd()
{
    StepInteractionController::OnInteractionEnd();
    if (UnlockableController* target = unlockable_.Get()) {
        target->EndTransaction();
    }
}

bool UnlockableUnlockController::CanStepInteraction()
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

void UnlockableUnlockController::OnStepInteraction()
{
    if (UnlockableController* target = unlockable_.Get()) {
        target->TryPayAmount(CurrentStepAmount());
    }
}
