/*
 * Forwards one named clip event from the animator found at creation to a signal while enabled, and
 * swaps the model between animator and ragdoll; creation has to come first, as enabling subscribes
 * only when that animator exists.
 */
#include "game/player/characters/CharacterAnimationController.h"

#include "engine/scene/GameObject.h"
#include "game/player/characters/RagdollController.h"

void CharacterAnimationController::OnCreate()
{
    animator = GetGameObject().GetComponent<eng::Animator>();
}

void CharacterAnimationController::OnEnable()
{
    eng::Animator* model = animator.Get();
    if (model == nullptr) {
        return;
    }
    clipEvents_ = model->OnClipEvent().Connect([this](eng::Animator&, const eng::AnimatorClipEvent& event) {
        if (event.name == kResourceHitEvent) {
            ResourceHit();
        }
    });
}

void CharacterAnimationController::OnDisable()
{
    // The handler captures this, so it is dropped here and made anew on the next enable.
    clipEvents_.Reset();
}

void CharacterAnimationController::ResourceHit()
{
    onResourceHit_.Emit();
}

void CharacterAnimationController::EnableRagdoll()
{
    if (eng::Animator* model = animator.Get()) {
        model->SetEnabled(false);
    }
    if (auto* ragdoll = GetGameObject().GetComponent<RagdollController>()) {
        ragdoll->ToggleRagdoll(true);
    }
}

void CharacterAnimationController::DisableRagdoll()
{
    // Mirrors EnableRagdoll: the ragdoll is told to stop before the animator restarts, so both are
    // never switched on between the calls.
    if (auto* ragdoll = GetGameObject().GetComponent<RagdollController>()) {
        ragdoll->ToggleRagdoll(false);
    }
    if (eng::Animator* model = animator.Get()) {
        model->SetEnabled(true);
    }
}
