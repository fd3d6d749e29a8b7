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
/// A pass over every active root canvas whose layout may have changed since its last pass: something in the
/// hierarchy (an object made, destroyed, moved or switched on or off, a component added, removed, enabled or
/// disabled), a rectangle or a size that the pass reads, the screen or its safe area, or a mark. The event system
/// runs it once per frame, after the late updates.
void RebuildLayouts(Engine& engine);
/// Asks for a pass over the root canvas above `rect` at the next RebuildLayouts: for changes the rectangles do not
/// show, such as a layout group's spacing or a grid's cell size set by code.
void MarkLayoutForRebuild(RectTransform& rect);

}  // namespace eng::ui
