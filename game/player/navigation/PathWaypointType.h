#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

/// What a waypoint is to the path builder: None is never used, Entrance and Exit end paths into and out of the
/// park, Transition waypoints make up the chains between.
enum class PathWaypointType : std::uint8_t { None = 0, Entrance = 1, Exit = 2, Transition = 3 };

constexpr std::array<std::pair<PathWaypointType, std::string_view>, 4> EnumNames(PathWaypointType*)
{
    return {{{PathWaypointType::None, "None"},
             {PathWaypointType::Entrance, "Entrance"},
             {PathWaypointType::Exit, "Exit"},
             {PathWaypointType::Transition, "Transition"}}};
}
