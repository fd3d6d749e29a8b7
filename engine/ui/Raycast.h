#pragma once

#include "engine/scene/Layers.h"

#include <glm/vec2.hpp>

#include <cstddef>
#include <vector>

namespace eng {
class Engine;
class GameObject;
}  // namespace eng

namespace eng::ui {

class Canvas;
class Graphic;

inline constexpr unsigned kAllLayers = ~0u;

/// One interface element under a screen point. The pointers are valid until the hierarchy changes.
struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;  ///< the sorting canvas
    int sortingOrder = 0;
    int depth = 0;  ///< place in the draw order, 0 drawn first
    glm::vec2 screenPosition{0.0f};
};

/// The raycast targets under a screen point (pixels, origin bottom left), top-most first, at most `capacity`:
/// shown graphics (DrawList.h) with raycastTarget set, under no canvas group that lets touches through, on an
/// object whose layer is in `layerMask` (filtered before counting, so the capacity holds matching elements).
/// Whether a control is interactable does not matter here: a greyed button still catches the touch. `out` is
/// cleared first; returns the number of results.
int RaycastAll(Engine& engine, glm::vec2 screenPoint, std::vector<RaycastResult>& out, std::size_t capacity,
               unsigned layerMask = kAllLayers);

/// True when a raycast target on one of the layers (the "UI" layer unless told) is under the point.
bool IsPointerOverUI(Engine& engine, glm::vec2 screenPoint, unsigned layerMask = layers::Mask(layers::UI));
/// The same, in the current engine (none: false).
bool IsPointerOverUI(glm::vec2 screenPoint, unsigned layerMask = layers::Mask(layers::UI));

}  // namespace eng::ui
