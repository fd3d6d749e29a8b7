#pragma once

#include <string_view>

namespace eng {

/// Named layers, fixed for the whole game (physics masks and the interface hit test use them). Up to 32.
namespace layers {
inline constexpr int Default = 0;
inline constexpr int UI = 5;
inline constexpr int Tile = 8;

/// The layer's number, or -1 for a name that is not in the table.
int ByName(std::string_view name);
/// The layer's name, or an empty view for a number that has none.
std::string_view Name(int layer);
constexpr unsigned Mask(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }
}  // namespace layers

}  // namespace eng
