/*
 * Starts an endless bob on the arrow's inner object and, on request, moves the outer object over a
 * balloon. The two motions act on different transforms, so they add up.
 */
#include "game/progression/tutorial/OnboardingArrowController.h"

#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/services/offers/RVBallonController.h"

void OnboardingArrowController::OnCreate()
{
    eng::GameObject* visible = content.Get();
    if (visible == nullptr) {
        return;
    }
    eng::Transform& transform = visible->GetTransform();
    // Only Y is replaced: a content resting at y = 0 rises to 0.5 in 0.3 seconds and returns in
    // the next 0.3.
    glm::vec3 top = transform.LocalPosition();
    top.y = kBobHeight;
    // Linked to the content: the endless bob ends with the arrow.
    eng::TweensOf(GetEngine())
        .LocalMove(transform, top, kBobSeconds)
        .SetEase(eng::Ease::OutQuad)
        .SetLoops(-1, eng::LoopType::Yoyo);
}

void OnboardingArrowController::MoveArrow(const RVBallonController* balloon)
{
    eng::Transform& transform = GetTransform();
    if (balloon == nullptr) {
        transform.SetLocalPosition(defaultArrowOffset);
        return;
    }
    const eng::GameObject* shown = balloon->Ballon();
    if (shown == nullptr || !shown->ActiveInHierarchy()) {
        return;
    }
    transform.SetPosition(balloon->GetTransform().Position() + defaultArrowOffset);
}
