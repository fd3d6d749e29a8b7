#pragma once

#include "engine/ui/LinearLayout.h"

namespace eng::ui {

/// Children in a column, top to bottom (LinearLayout).
class VerticalLayout final : public LinearLayout {
public:
    VerticalLayout() : LinearLayout(Axis::Vertical) {}
};

}  // namespace eng::ui
