#pragma once

namespace eng {
class Engine;
}

namespace eng::ui {

class RectTransform;

/// One layout pass over the rectangles at and below `root` (active objects only): every layout element computes
/// its sizes children first, then every layout controller sets rectangles parents first, the horizontal axis for
/// the whole tree before the vertical one. On one object, self-sizing controllers run before its layout group.
void RebuildLayout(RectTransform& root);
/// A pass over every active root canvas. The event system runs it once per frame, after the late updates.
void RebuildLayouts(Engine& engine);

}  // namespace eng::ui
