#pragma once

#include "engine/ui/LayoutGroup.h"

namespace eng::ui {

class RectTransform;

/// Places the children in a row (HorizontalLayout, left to right) or a column (VerticalLayout, top to bottom).
///
/// Along the row a child asks for its min, preferred and flexible sizes when the group controls its size on that
/// axis, else its present size. The group gives every child its preferred size when there is room, shares what
/// is left by the flexible sizes, and shrinks toward the minimum sizes when there is not room. Across the row a
/// controlled child takes the inner height (flexible) or its preferred height at most. Force-expand gives every
/// child a flexible size of at least 1. Content that does not fill the group sits by the child alignment.
class LinearLayout : public LayoutGroup {
public:
    float spacing = 0.0f;  ///< between neighbours, canvas units
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

    template <class V>
    void Describe(V& v)
    {
        DescribeGroup(v);
        v("spacing", spacing);
        v("childControlWidth", childControlWidth);
        v("childControlHeight", childControlHeight);
        v("childForceExpandWidth", childForceExpandWidth);
        v("childForceExpandHeight", childForceExpandHeight);
    }

    void CalculateLayoutInput(Axis axis) final;
    void SetLayout(Axis axis) final;

protected:
    explicit LinearLayout(Axis mainAxis) : mainAxis_(mainAxis) {}

private:
    struct ChildSizes {
        float min = 0.0f;
        float preferred = 0.0f;
        float flexible = 0.0f;
    };
    ChildSizes SizesOf(const RectTransform& child, Axis axis) const;
    void SetAlongRow(Axis axis);
    void SetAcrossRow(Axis axis);

    Axis mainAxis_;
};

}  // namespace eng::ui
