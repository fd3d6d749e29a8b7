/*
 * Maps layer names to numbers and back by a linear search through one compile-time table, so both
 * directions agree; names match exactly, case included.
 */
#include "engine/scene/Layers.h"

#include <array>
#include <utility>

namespace eng::layers {
namespace {
// Numbers missing here have no name: ByName("Water") gives 4, while Name(3) gives an empty view.
constexpr std::array<std::pair<int, std::string_view>, 12> kLayers{{
    {Default, "Default"},
    {1, "TransparentFX"},
    {2, "Ignore Raycast"},
    {4, "Water"},
    {UI, "UI"},
    {Tile, "Tile"},
    {9, "Player"},
    {10, "Character"},
    {11, "Interaction"},
    {12, "Ground"},
    {13, "Obstacle"},
    {14, "Pickup"},
}};
}  // namespace

int ByName(std::string_view name)
{
    for (const auto& [layer, layerName] : kLayers) {
        if (layerName == name) {
            return layer;
        }
    }
    return -1;
}

std::string_view Name(int layer)
{
    for (const auto& [number, layerName] : kLayers) {
        if (number == layer) {
            return layerName;
        }
    }
    return {};
}

}  // namespace eng::layers
