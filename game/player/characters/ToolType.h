#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

/// The tool an avatar holds for repairs, cleaning and gathering.
enum class ToolType : std::int32_t { None = 0, Hammer = 1, Mop = 2, Wrench = 3 };

constexpr std::array<std::pair<ToolType, std::string_view>, 4> EnumNames(ToolType*)
{
    return {
        {{ToolType::None, "None"}, {ToolType::Hammer, "Hammer"}, {ToolType::Mop, "Mop"}, {ToolType::Wrench, "Wrench"}}};
}
