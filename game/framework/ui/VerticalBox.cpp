/*
 * Fits the rectangle's height to its preferred size during layout, leaving the width to others.
 * The rectangle is looked up again as long as none has been found.
 */
#include "game/framework/ui/VerticalBox.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

eng::ui::RectTransform* VerticalBox::Rect()
{
    if (!m_Rect) {
        m_Rect = GetGameObject().GetComponent<eng::ui::RectTransform>();
    }
    return m_Rect.Get();
}

void VerticalBox::SetLayout(eng::ui::Axis axis)
{
    eng::ui::RectTransform* rect = Rect();
    if (axis != eng::ui::Axis::Vertical || rect == nullptr) {
        return;
    }
    rect->SetSizeWithCurrentAnchors(axis, eng::ui::PreferredSize(*rect, axis));
}
