#pragma once

#include "engine/ui/Rect.h"

namespace eng::ui {

/// A component that sets rectangles during a layout pass: a group places its children, a self-sizing element
/// sets its own size. Called parents first, the horizontal pass for the whole tree before the vertical one.
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayout(Axis axis) = 0;
};

}  // namespace eng::ui
