/*
 * Measures and places children in a line, with one routine for the main axis and another for the
 * axis across it. CalculateLayoutInput adds the children up along the line and takes the largest
 * across it, and SetAlongRow later divides the group's size using those totals. An axis must
 * therefore be measured before it is set. Both phases get child sizes from SizesOf, so they agree
 * as long as the children do not change in between.
 */
#include "engine/ui/LinearLayout.h"

#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace eng::ui {

LinearLayout::ChildSizes LinearLayout::SizesOf(const RectTransform& child, Axis axis) const
{
    const bool horizontal = axis == Axis::Horizontal;
    const bool control = horizontal ? childControlWidth : childControlHeight;
    const bool expand = horizontal ? childForceExpandWidth : childForceExpandHeight;
    ChildSizes sizes;
    if (control) {
        sizes.min = ui::MinSize(child, axis);
        sizes.preferred = ui::PreferredSize(child, axis);
        sizes.flexible = ui::FlexibleSize(child, axis);
    } else {
        // With min equal to preferred, shrinking cannot touch this child, and its slot grows only
        // through force-expand.
        sizes.min = sizes.preferred = child.LocalRect().size[Index(axis)];
    }
    if (expand) {
        sizes.flexible = std::max(sizes.flexible, 1.0f);
    }
    return sizes;
}

void LinearLayout::CalculateLayoutInput(Axis axis)
{
    const std::vector<RectTransform*> children = LayoutChildren();
    const float pad = padding.Along(axis);
    float totalMin = pad;
    float totalPreferred = pad;
    float totalFlexible = 0.0f;
    for (const RectTransform* child : children) {
        const ChildSizes sizes = SizesOf(*child, axis);
        if (axis == mainAxis_) {
            totalMin += sizes.min;
            totalPreferred += sizes.preferred;
            totalFlexible += sizes.flexible;
        } else {
            // Padding goes inside the max because each child sits between the same two edges:
            // children of 30 and 50 with padding 10 give 60.
            totalMin = std::max(totalMin, sizes.min + pad);
            totalPreferred = std::max(totalPreferred, sizes.preferred + pad);
            totalFlexible = std::max(totalFlexible, sizes.flexible);
        }
    }
    // The empty check matters because size() - 1 is unsigned and would wrap to a huge gap count.
    if (axis == mainAxis_ && !children.empty()) {
        const float gaps = spacing * static_cast<float>(children.size() - 1);
        totalMin += gaps;
        totalPreferred += gaps;
    }
    SetTotals(axis, totalMin, totalPreferred, totalFlexible);
}

void LinearLayout::SetLayout(Axis axis)
{
    if (axis == mainAxis_) {
        SetAlongRow(axis);
    } else {
        SetAcrossRow(axis);
    }
}

void LinearLayout::SetAlongRow(Axis axis)
{
    const std::vector<RectTransform*> children = LayoutChildren();
    const bool control = axis == Axis::Horizontal ? childControlWidth : childControlHeight;
    const float size = OwnSize(axis);
    const float totalMin = MinSize(axis);
    const float totalPreferred = PreferredSize(axis);
    const float totalFlexible = FlexibleSize(axis);

    float flexibleUnit = 0.0f;  // extra canvas units per unit of flexible size
    float towardPreferred = 1.0f;
    if (size >= totalPreferred) {
        if (totalFlexible > 0.0f) {
            // Size 300, preferred 200 and flexible sizes 1 and 3 give 25 per unit, so those
            // children gain 25 and 75.
            flexibleUnit = (size - totalPreferred) / totalFlexible;
        }
    } else if (totalPreferred > totalMin) {
        // Size 150 between a minimum of 100 and a preferred 200 gives 0.5, so a child with sizes
        // 20 and 60 gets 40. Below the minimum the clamp holds 0 and the content overflows.
        towardPreferred = std::clamp((size - totalMin) / (totalPreferred - totalMin), 0.0f, 1.0f);
    } else {
        towardPreferred = 0.0f;
    }

    float position = padding.Start(axis);
    if (flexibleUnit == 0.0f) {
        // The totals include the padding, which is taken off here to leave the extent of the
        // children and gaps alone.
        const float content = totalMin + (totalPreferred - totalMin) * towardPreferred - padding.Along(axis);
        position = StartOffset(axis, content);
    }
    const float alignment = AlignmentFactor(childAlignment)[Index(axis)];
    for (RectTransform* child : children) {
        const ChildSizes sizes = SizesOf(*child, axis);
        const float childSize =
            sizes.min + (sizes.preferred - sizes.min) * towardPreferred + sizes.flexible * flexibleUnit;
        if (control) {
            PlaceChild(*child, axis, position, childSize);
        } else {
            const float own = child->LocalRect().size[Index(axis)];
            // The child keeps its size and is aligned within its slot, which force-expand may have
            // made wider.
            PlaceChild(*child, axis, position + (childSize - own) * alignment);
        }
        position += childSize + spacing;
    }
}

void LinearLayout::SetAcrossRow(Axis axis)
{
    const bool control = axis == Axis::Horizontal ? childControlWidth : childControlHeight;
    const float inner = OwnSize(axis) - padding.Along(axis);
    const float alignment = AlignmentFactor(childAlignment)[Index(axis)];
    for (RectTransform* child : LayoutChildren()) {
        const ChildSizes sizes = SizesOf(*child, axis);
        // std::clamp needs min <= preferred, which SizesOf ensures in both of its branches. With
        // inner 100, min 20 and preferred 60 the child gets 60, or 100 when flexible.
        const float space =
            sizes.flexible > 0.0f ? std::max(inner, sizes.min) : std::clamp(inner, sizes.min, sizes.preferred);
        const float start = StartOffset(axis, space);
        if (control) {
            PlaceChild(*child, axis, start, space);
        } else {
            const float own = child->LocalRect().size[Index(axis)];
            PlaceChild(*child, axis, start + (space - own) * alignment);
        }
    }
}

}  // namespace eng::ui
