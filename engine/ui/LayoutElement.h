#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/ILayoutElement.h"

namespace eng::ui {

/// Authored sizes for the group a rectangle is in; -1 leaves a size to the other layout elements on the object.
class LayoutElement final : public Component, public ILayoutElement {
public:
    bool ignoreLayout = false;  ///< the group neither places nor counts this child
    float minWidth = -1.0f;
    float minHeight = -1.0f;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
    float flexibleWidth = -1.0f;  ///< share of the space left over once every child has its preferred size
    float flexibleHeight = -1.0f;
    int layoutPriority = 1;

    template <class V>
    void Describe(V& v)
    {
        v("ignoreLayout", ignoreLayout);
        v("minWidth", minWidth);
        v("minHeight", minHeight);
        v("preferredWidth", preferredWidth);
        v("preferredHeight", preferredHeight);
        v("flexibleWidth", flexibleWidth);
        v("flexibleHeight", flexibleHeight);
        v("layoutPriority", layoutPriority);
    }

    float MinSize(Axis axis) const override { return axis == Axis::Horizontal ? minWidth : minHeight; }
    float PreferredSize(Axis axis) const override
    {
        return axis == Axis::Horizontal ? preferredWidth : preferredHeight;
    }
    float FlexibleSize(Axis axis) const override { return axis == Axis::Horizontal ? flexibleWidth : flexibleHeight; }
    int LayoutPriority() const override { return layoutPriority; }
};

}  // namespace eng::ui
