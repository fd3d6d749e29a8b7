/*
 * Ensures a control has a rectangle at creation and decides whether it may be used, reading the
 * flag, active state and canvas groups afresh on each call.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace eng::ui {

void Selectable::OnCreate()
{
    GetGameObject().GetOrAddComponent<RectTransform>();
}

bool Selectable::IsInteractable() const
{
    return interactable && IsActiveAndEnabled() && CanvasGroup::Combined(GetGameObject()).interactable;
}

RectTransform* Selectable::GetRectTransform() const
{
    return GetGameObject().GetComponent<RectTransform>();
}

}  // namespace eng::ui
