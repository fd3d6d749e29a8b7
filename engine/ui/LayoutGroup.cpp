/*
 * Holds what the placing groups share: which children count, what sizes the group reports and how
 * a child's rectangle is written. A derived group stores its sums with SetTotals while measuring,
 * and the size getters return them. While placing, it gets the first position from StartOffset and
 * passes each child to PlaceChild, one axis at a time.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace eng::ui {

void LayoutGroup::OnCreate()
{
    GetGameObject().GetOrAddComponent<RectTransform>();
}

RectTransform* LayoutGroup::GetRectTransform() const
{
    return GetGameObject().GetComponent<RectTransform>();
}

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const
{
    std::vector<RectTransform*> children;
    for (Transform* child : GetTransform().Children()) {
        GameObject& object = child->GetGameObject();
        if (object.IsDestroyed() || !object.ActiveSelf()) {
            continue;
        }
        RectTransform* rect = object.GetComponent<RectTransform>();
        if (rect != nullptr && !IgnoresLayout(*rect)) {
            children.push_back(rect);
        }
    }
    return children;
}

void LayoutGroup::SetTotals(Axis axis, float min, float preferred, float flexible)
{
    const int i = Index(axis);
    totalMin_[i] = min;
    // Preferred is never stored below the minimum: 120 and 100 become 120 and 120.
    totalPreferred_[i] = std::max(min, preferred);
    totalFlexible_[i] = flexible;
}

float LayoutGroup::OwnSize(Axis axis) const
{
    const RectTransform* rect = GetRectTransform();
    return rect != nullptr ? rect->LocalRect().size[Index(axis)] : 0.0f;
}

float LayoutGroup::StartOffset(Axis axis, float size) const
{
    // A width of 300 with padding 10 on both sides and content of 200 leaves 80; a factor of 0.5
    // starts the content at 10 + 40 = 50. The surplus is not clamped, so it turns negative when
    // the content is too large.
    const float surplus = OwnSize(axis) - padding.Along(axis) - size;
    return padding.Start(axis) + surplus * AlignmentFactor(childAlignment)[Index(axis)];
}

void LayoutGroup::PlaceChild(RectTransform& child, Axis axis, float position)
{
    // Keep the size it has now, whatever its anchors made of it.
    PlaceChild(child, axis, position, child.LocalRect().size[Index(axis)]);
}

void LayoutGroup::PlaceChild(RectTransform& child, Axis axis, float position, float size)
{
    const int i = Index(axis);
    // Both anchors are put on the same edge below, so the delta is the whole size.
    child.sizeDelta[i] = size;
    if (axis == Axis::Horizontal) {
        child.anchorMin.x = 0.0f;
        child.anchorMax.x = 0.0f;
        // The anchored position is that of the pivot, not of the edge: position 50, size 100 and
        // pivot 0.5 give 100.
        child.anchoredPosition.x = position + size * child.pivot.x;
    } else {
        // Measured down from the top edge, while y grows upward.
        child.anchorMin.y = 1.0f;
        child.anchorMax.y = 1.0f;
        // Position 20, size 40 and pivot 0.5 give -20 - 20 = -40.
        child.anchoredPosition.y = -position - size * (1.0f - child.pivot.y);
    }
}

}  // namespace eng::ui
