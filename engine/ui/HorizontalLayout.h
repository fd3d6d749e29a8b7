#pragma once

#include "engine/ui/LinearLayout.h"

namespace eng::ui {

/// Children in a row, left to right (LinearLayout).
class HorizontalLayout final : public LinearLayout {
public:
    HorizontalLayout() : LinearLayout(Axis::Horizontal) {}
};

}  // namespace eng::ui
