/*
 * Turns a named animation clip event into the zone's unlock signal, while the component is
 * enabled.
 */
#include "game/park/zones/ZoneAnimatorController.h"

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"

void ZoneAnimatorController::OnCreate()
{
    // An animator set in the scene wins; otherwise the one on the same object is used, found
    // before OnEnable connects to it.
    if (animator.Get() == nullptr) {
        animator = GetGameObject().GetComponent<eng::Animator>();
    }
}

void ZoneAnimatorController::OnEnable()
{
    if (eng::Animator* clips = animator.Get()) {
        clipEvents_ = clips->OnClipEvent().Connect([this](eng::Animator&, const eng::AnimatorClipEvent& event) {
            if (event.name == kUnlockEvent) {
                CallOnZoneUnlockAnimation();
            }
        });
    }
}
