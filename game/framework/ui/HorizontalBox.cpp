/*
 * Sets the width of its own rect to the preferred width that the layout utility reports, in the
 * horizontal pass only, so the height is left alone. The rect is looked up on first use and kept.
 */
#include "game/framework/ui/HorizontalBox.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

eng::ui::RectTransform* HorizontalBox::Rect()
{
    if (!m_Rect) {
        m_Rect = GetGameObject().GetComponent<eng::ui::RectTransform>();
    }
    return m_Rect.Get();
}

void HorizontalBox::SetLayout(eng::ui::Axis axis)
{
    eng::ui::RectTransform* rect = Rect();
    if (axis != eng::ui::Axis::Horizontal || rect == nullptr) {
        return;
    }
    rect->SetSizeWithCurrentAnchors(axis, eng::ui::PreferredSize(*rect, axis));
}
