/*
 * Chooses the generator for a spent resource and tells the animator each update whether the player
 * is carrying something.
 */
#include "game/player/characters/PlayerController.h"

#include "engine/anim/Animator.h"
#include "game/player/carrying/ResourceType.h"

ResourceGenerator* PlayerController::GetSpendGenerator(const ResourceType* resourceType) const
{
    if (resourceType != nullptr) {
        for (const auto& ref : spendGenerators) {
            ResourceSpendGenerator* generator = ref.Get();
            // Kinds are matched by id, not by address, so two ResourceType objects with equal ids
            // share a generator. Empty entries and generators without a currency are skipped, and
            // the first match wins.
            if (generator != nullptr && generator->CurrencyType() != nullptr &&
                generator->CurrencyType()->id == resourceType->id) {
                return generator;
            }
        }
    }
    return spendGenerator.Get();
}

void PlayerController::CharacterUpdated()
{
    CharacterAnimationController* controller = animation.Get();
    eng::Animator* animator = controller != nullptr ? controller->Animator() : nullptr;
    if (animator == nullptr) {
        return;
    }
    ResourceStackController* stack = carryStack.Get();
    // A missing stack counts as empty, so the parameter is set to false and does not keep its last
    // value.
    animator->SetBool(kCarryingParameter, stack != nullptr && stack->Count() >= 1);
}
