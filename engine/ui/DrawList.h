#pragma once

#include <vector>

namespace eng {
class Engine;
}

namespace eng::ui {

class Canvas;
class Graphic;

/// One graphic to draw, and the canvases that place it.
struct DrawItem {
    Graphic* graphic = nullptr;
    Canvas* sortingCanvas = nullptr;  ///< whose sorting order it draws at
    Canvas* rootCanvas = nullptr;     ///< whose space its rectangle is in (screen or world)
};

/// Every graphic that shows, back to front: world-space canvases first, then screen-space ones by sorting order,
/// equal orders in hierarchy order; within a canvas in hierarchy order. A graphic shows when it and its object are
/// active and enabled, it has a rectangle, and every canvas above it is enabled. The pointers are valid until the
/// hierarchy changes. The hit test reads the same list from the front.
void CollectDrawList(Engine& engine, std::vector<DrawItem>& out);

}  // namespace eng::ui
