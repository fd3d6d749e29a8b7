#pragma once

#include "engine/core/WallClock.h"

#include <optional>
#include <string>
#include <string_view>

namespace eng {
class Engine;
}

namespace Bexfield::InternalDevelopment::IdleEarnings {

/// The stations' wall-clock times. Every stored time is UTC in one fixed form ("2024-03-05T14:07:09.123+00:00"),
/// whatever the device's language or time zone, so a change of either never makes a stored time unreadable or moves
/// it.
namespace IdleEarningsTime {

/// Now on the engine's wall clock.
eng::WallTime Now(const eng::Engine& engine);
/// `time` as stored text.
std::string Format(eng::WallTime time);
/// A stored text back as a time; nullopt for an empty or unreadable text.
std::optional<eng::WallTime> Parse(std::string_view text);
/// Seconds from `from` to `to`; negative when the clock now stands before `from` (it was set back).
double SecondsBetween(eng::WallTime from, eng::WallTime to);

}  // namespace IdleEarningsTime

}  // namespace Bexfield::InternalDevelopment::IdleEarnings
