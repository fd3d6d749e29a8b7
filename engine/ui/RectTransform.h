#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <array>

namespace eng::ui {

class Canvas;

/// Maps a point of one element's space into another's: scale, then offset (interface elements do not rotate).
struct RectMapping {
    glm::vec2 offset{0.0f};
    glm::vec2 scale{1.0f};

    glm::vec2 Apply(glm::vec2 point) const { return offset + scale * point; }
    /// False when a zero scale makes the point unreachable.
    bool Invert(glm::vec2 point, glm::vec2& result) const;
};

/// The rectangle of an interface element, laid out in its parent's rectangle by anchors, pivot, position and size.
///
/// Units are canvas units (screen pixels divided by the canvas scale factor). The anchors are fractions of the
/// parent's rectangle (0, 0 its bottom left, 1, 1 its top right); between the two anchor points the element
/// stretches with its parent, and `sizeDelta` is what it adds to that span. `anchoredPosition` is the pivot's
/// offset from the anchor point the pivot would have. Only the x and y of the object's transform scale count
/// (about the pivot); its position and rotation are not used for interface elements.
class RectTransform final : public Component {
public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f};

    template <class V>
    void Describe(V& v)
    {
        v("anchorMin", anchorMin);
        v("anchorMax", anchorMax);
        v("pivot", pivot);
        v("anchoredPosition", anchoredPosition);
        v("sizeDelta", sizeDelta);
    }

    /// The rectangle in the element's own space: relative to its pivot.
    Rect LocalRect() const;
    /// The nearest rectangle above this one; null at the top of a canvas.
    RectTransform* ParentRect() const;
    /// Where the pivot sits in the parent's own space.
    glm::vec2 PivotInParent() const;
    /// From this element's space into the space of its root canvas (relative to the root's pivot).
    RectMapping LocalToRoot() const;
    /// The rectangle in the root canvas's space, scale included.
    Rect RootRect() const;

    /// In screen pixels, origin bottom left; an empty rectangle outside a screen-space canvas.
    Rect ScreenRect() const;
    /// Bottom left, top left, top right, bottom right: world positions on a world-space canvas, screen pixels
    /// (z = 0) on a screen-space canvas.
    std::array<glm::vec3, 4> WorldCorners() const;
    /// The screen point in this element's own space; false when the point does not reach the canvas (a world-space
    /// canvas without an event camera, a ray parallel to it).
    bool ScreenPointToLocalPoint(glm::vec2 screenPoint, glm::vec2& localPoint) const;
    bool ContainsScreenPoint(glm::vec2 screenPoint) const;

    /// Sets the size along one axis whatever the anchors (sizeDelta takes up the difference).
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    /// The nearest canvas on this object or above it (enabled or not); null outside every canvas.
    Canvas* GetCanvas() const;
    /// The top-most canvas above this element: the one that gives its screen geometry.
    Canvas* RootCanvas() const;

private:
    /// True on the object of a root canvas: its rectangle is the screen's (screen space) or its own (world space).
    bool IsCanvasRoot() const;
};

}  // namespace eng::ui
