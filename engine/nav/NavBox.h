#pragma once

#include <glm/vec3.hpp>

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

namespace eng {
class Transform;
}

namespace eng::nav {

/// What a piece of navigation geometry is to the agents.
enum class NavArea : std::uint8_t { Walkable, NotWalkable };

constexpr std::array<std::pair<NavArea, std::string_view>, 2> EnumNames(NavArea*)
{
    return {{{NavArea::Walkable, "Walkable"}, {NavArea::NotWalkable, "NotWalkable"}}};
}

/// A box of navigation geometry in world space: the eight corners of an object's local box (center, size) put
/// through its transform, so rotation and scale are honoured. Corner i has +x when bit 0 is set, +y for bit 1,
/// +z for bit 2. A size of 0 on an axis makes a flat quad (a ground plane).
struct NavBox {
    std::array<glm::vec3, 8> corners{};
    std::array<glm::vec3, 3> axes{};  ///< the box's local +x, +y, +z in world space, unit length
    NavArea area = NavArea::Walkable;

    static NavBox FromTransform(const Transform& transform, const glm::vec3& center, const glm::vec3& size,
                                NavArea area);
    glm::vec3 Min() const;
    glm::vec3 Max() const;
};

}  // namespace eng::nav
