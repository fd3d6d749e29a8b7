#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

namespace eng {

/// How a tween plays its loops after the first: from the start again, or back and forth.
enum class LoopType : std::uint8_t { Restart, Yoyo };

/// The clock a tween runs on: game time (holds while the game is frozen) or unscaled time (runs on).
enum class TimeBase : std::uint8_t { Game, Unscaled };

constexpr std::array<std::pair<LoopType, std::string_view>, 2> EnumNames(LoopType*)
{
    return {{{LoopType::Restart, "Restart"}, {LoopType::Yoyo, "Yoyo"}}};
}
constexpr std::array<std::pair<TimeBase, std::string_view>, 2> EnumNames(TimeBase*)
{
    return {{{TimeBase::Game, "Game"}, {TimeBase::Unscaled, "Unscaled"}}};
}

}  // namespace eng
