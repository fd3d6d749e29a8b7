#pragma once

#include <glm/vec2.hpp>

#include <cstdint>

namespace eng::ui {

enum class Axis : std::uint8_t { Horizontal = 0, Vertical = 1 };

inline int Index(Axis axis)
{
    return static_cast<int>(axis);
}

/// An axis-aligned rectangle: its bottom-left corner and its size (y grows upward, like screen positions).
struct Rect {
    glm::vec2 min{0.0f};
    glm::vec2 size{0.0f};

    glm::vec2 Max() const { return min + size; }
    glm::vec2 Center() const { return min + size * 0.5f; }
    float Width() const { return size.x; }
    float Height() const { return size.y; }
    /// Edges included, so a point on the border of two touching rectangles is in both.
    bool Contains(glm::vec2 point) const
    {
        return point.x >= min.x && point.y >= min.y && point.x <= min.x + size.x && point.y <= min.y + size.y;
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace eng::ui
