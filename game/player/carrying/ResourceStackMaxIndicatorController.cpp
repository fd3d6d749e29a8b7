/*
 * Shows the content object while the stack found through its parents is full, at the height of the
 * next slot. The stack is looked up once at creation, and the change connection lasts from enable
 * to disable.
 */
#include "game/player/carrying/ResourceStackMaxIndicatorController.h"

void ResourceStackMaxIndicatorController::OnCreate()
{
    stack = GetGameObject().GetComponentInParent<ResourceStackController>(true);
}

void ResourceStackMaxIndicatorController::OnEnable()
{
    ResourceStackController* target = stack.Get();
    if (target == nullptr) {
        return;
    }
    changed_ = target->OnStackChanged().Connect([this](auto&, const auto&) { Refresh(); });
    // Catches up with changes made while disconnected.
    Refresh();
}

void ResourceStackMaxIndicatorController::OnDisable()
{
    changed_.Reset();
}

void ResourceStackMaxIndicatorController::Refresh()
{
    ResourceStackController* target = stack.Get();
    eng::GameObject* shown = content.Get();
    if (target == nullptr || shown == nullptr) {
        return;
    }
    const bool full = target->HasMaxItems();
    shown->SetActive(full);
    if (!full) {
        return;
    }
    const glm::vec3 next = target->GetNextPositionTransform().Position();
    eng::Transform* parent = GetTransform().Parent();
    // Converted to the parent's space because a local position is set below: a slot at local
    // height 2 with offset.y 0.5 gives 2.5.
    const float height = parent != nullptr ? parent->InverseTransformPoint(next).y : next.y;
    shown->GetTransform().SetLocalPosition({offset.x, height + offset.y, offset.z});
}
