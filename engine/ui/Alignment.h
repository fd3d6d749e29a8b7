#pragma once

#include <glm/vec2.hpp>

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

namespace eng::ui {

/// Where text sits in its rectangle, or a layout group's children in its inner area.
enum class Alignment : std::uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

constexpr std::array<std::pair<Alignment, std::string_view>, 9> EnumNames(Alignment*)
{
    return {{{Alignment::UpperLeft, "UpperLeft"},
             {Alignment::UpperCenter, "UpperCenter"},
             {Alignment::UpperRight, "UpperRight"},
             {Alignment::MiddleLeft, "MiddleLeft"},
             {Alignment::MiddleCenter, "MiddleCenter"},
             {Alignment::MiddleRight, "MiddleRight"},
             {Alignment::LowerLeft, "LowerLeft"},
             {Alignment::LowerCenter, "LowerCenter"},
             {Alignment::LowerRight, "LowerRight"}}};
}

/// How far along the free space the content goes: x from the left edge, y from the top edge; 0, 0.5 or 1.
inline glm::vec2 AlignmentFactor(Alignment alignment)
{
    const int index = static_cast<int>(alignment);
    return {static_cast<float>(index % 3) * 0.5f, static_cast<float>(index / 3) * 0.5f};
}

}  // namespace eng::ui
