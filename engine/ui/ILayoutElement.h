#pragma once

#include "engine/ui/Rect.h"

namespace eng::ui {

/// A component that tells layout groups how large its rectangle wants to be. Sizes are canvas units; a negative
/// value means "no opinion". When several components of one object answer, the highest LayoutPriority wins, and
/// among equal priorities the largest value.
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    /// Called children first, before the sizes along that axis are read (a group sums its children here).
    virtual void CalculateLayoutInput(Axis /*axis*/) {}
    virtual float MinSize(Axis axis) const = 0;
    virtual float PreferredSize(Axis axis) const = 0;
    virtual float FlexibleSize(Axis axis) const = 0;
    virtual int LayoutPriority() const = 0;
};

}  // namespace eng::ui
