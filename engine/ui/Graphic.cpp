/*
 * Gives drawn components their rectangle, canvas and final colour, looking each up at every call
 * instead of keeping it.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace eng::ui {

void Graphic::OnCreate()
{
    GetGameObject().GetOrAddComponent<RectTransform>();
}

RectTransform* Graphic::GetRectTransform() const
{
    return GetGameObject().GetComponent<RectTransform>();
}

Canvas* Graphic::GetCanvas() const
{
    const RectTransform* rect = GetRectTransform();
    return rect != nullptr ? rect->GetCanvas() : nullptr;
}

glm::vec4 Graphic::EffectiveColor() const
{
    // Works on a copy, so the authored colour stays: alpha 0.8 under a group of 0.5 gives 0.4
    // here.
    glm::vec4 result = color;
    result.a *= CanvasGroup::Combined(GetGameObject()).alpha;
    return result;
}

}  // namespace eng::ui
