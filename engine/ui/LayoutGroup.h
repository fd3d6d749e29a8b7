#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Alignment.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/ILayoutElement.h"

#include <array>
#include <vector>

namespace eng::ui {

class RectTransform;

/// Space kept free inside a layout group's rectangle, canvas units.
struct Padding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;

    template <class V>
    void Describe(V& v)
    {
        v("left", left);
        v("right", right);
        v("top", top);
        v("bottom", bottom);
    }
    float Along(Axis axis) const { return axis == Axis::Horizontal ? left + right : top + bottom; }
    /// Where the inner area starts along an axis: from the left edge, or down from the top edge.
    float Start(Axis axis) const { return axis == Axis::Horizontal ? left : top; }
};

/// The base of the groups that place their children's rectangles. Children are the active child objects with a
/// rectangle, in sibling order, except those whose LayoutElement says ignoreLayout. Positions are measured from the
/// top-left corner of the group's rectangle: a placed child is anchored at that corner.
class LayoutGroup : public Component, public ILayoutElement, public ILayoutController {
public:
    Padding padding;
    Alignment childAlignment = Alignment::UpperLeft;

    float MinSize(Axis axis) const final { return totalMin_[Index(axis)]; }
    float PreferredSize(Axis axis) const final { return totalPreferred_[Index(axis)]; }
    float FlexibleSize(Axis axis) const final { return totalFlexible_[Index(axis)]; }
    int LayoutPriority() const final { return 0; }

    RectTransform* GetRectTransform() const;
    std::vector<RectTransform*> LayoutChildren() const;

protected:
    LayoutGroup() = default;
    template <class V>
    void DescribeGroup(V& v)
    {
        v("padding", padding);
        v("childAlignment", childAlignment);
    }
    /// Gives the object a rectangle when it has none.
    void OnCreate() final;

    void SetTotals(Axis axis, float min, float preferred, float flexible);
    /// Where content of `size` (padding not included) starts along the axis, by the child alignment.
    float StartOffset(Axis axis, float size) const;
    float OwnSize(Axis axis) const;
    /// Anchors the child to the group's top-left corner and sets its position (and size, when given) on the axis.
    static void PlaceChild(RectTransform& child, Axis axis, float position, float size);
    static void PlaceChild(RectTransform& child, Axis axis, float position);

private:
    std::array<float, 2> totalMin_{};
    std::array<float, 2> totalPreferred_{};
    std::array<float, 2> totalFlexible_{};
};

}  // namespace eng::ui
