#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

/// Where a park zone stands on its way from bought to scavenged. Saved as its number.
enum class ZoneState : std::int32_t {
    Locked = 0,
    Loading = 1,           ///< partly paid: its nodes are being read in the background
    ReadyForScavenge = 2,  ///< paid: its nodes stand, none hit yet
    Scavenging = 3,
    Unlocked = 4,  ///< every node gathered out: the zone's ride may be bought
};

constexpr std::array<std::pair<ZoneState, std::string_view>, 5> EnumNames(ZoneState*)
{
    return {{{ZoneState::Locked, "Locked"},
             {ZoneState::Loading, "Loading"},
             {ZoneState::ReadyForScavenge, "ReadyForScavenge"},
             {ZoneState::Scavenging, "Scavenging"},
             {ZoneState::Unlocked, "Unlocked"}}};
}
