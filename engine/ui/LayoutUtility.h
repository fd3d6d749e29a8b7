#pragma once

#include "engine/ui/Rect.h"

namespace eng::ui {

class RectTransform;

// The sizes a rectangle asks for along an axis, from the enabled layout elements on its object (ILayoutElement.h):
// 0 when none has an opinion; the preferred size is never below the minimum.
float MinSize(const RectTransform& rect, Axis axis);
float PreferredSize(const RectTransform& rect, Axis axis);
float FlexibleSize(const RectTransform& rect, Axis axis);
/// True when an enabled LayoutElement on the object asks its group to leave it alone.
bool IgnoresLayout(const RectTransform& rect);

}  // namespace eng::ui
