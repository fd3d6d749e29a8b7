/*
 * Holds the rules the unlock pay areas share, as stateless functions on an area or its unlockable.
 * An area finds its target once, clears the deltas when a visit begins, asks MayPay before paying
 * and reports the end. The transaction functions and MayPay accept a null target.
 */
#include "game/progression/unlocks/UnlockAreaRules.h"

#include "engine/scene/GameObject.h"
#include "game/player/characters/AICharacterController.h"
#include "game/player/interaction/InteractionActor.h"
#include "game/player/interaction/StepInteractionController.h"
#include "game/progression/unlocks/UnlockableController.h"

#include <algorithm>

UnlockableController* UnlockAreaRules::Find(eng::Component& area)
{
    return area.GetGameObject().GetComponentInParent<UnlockableController>(true);
}

void UnlockAreaRules::BeginTransaction(UnlockableController* target)
{
    if (target != nullptr) {
        // Zeroed in place, since the list must stay as long as the price list; the owed amounts
        // are untouched.
        std::fill(target->Deltas().begin(), target->Deltas().end(), 0.0);
    }
}

void UnlockAreaRules::EndTransaction(UnlockableController* target)
{
    if (target != nullptr) {
        target->EndTransaction();
    }
}

bool UnlockAreaRules::MayPay(const UnlockableController* target)
{
    return target != nullptr && target->CanPayAnyAmount() && target->IsUnlockable();
}

bool UnlockAreaRules::StepMayGo(StepInteractionController& area)
{
    if (area.Timeout() != area.minTimeout) {
        return true;
    }
    InteractionActor* actor = area.CurrentActor();
    auto* character = actor != nullptr ? actor->GetGameObject().GetComponent<AICharacterController>() : nullptr;
    // Without an actor or a character the first step keeps waiting.
    return character != nullptr && !character->IsMoving();
}
