/*
 * Reads the engine's wall clock and turns times into stored text and back.
 */
#include "game/services/idle_earnings/IdleEarningsTime.h"

#include "engine/scene/Engine.h"

#include <chrono>

namespace Bexfield::InternalDevelopment::IdleEarnings::IdleEarningsTime {

eng::WallTime Now(const eng::Engine& engine)
{
    return engine.Clock().Now();
}

std::string Format(eng::WallTime time)
{
    // The zero offset writes UTC, so texts stored under different time zones still compare
    // correctly.
    return eng::FormatIso8601(time, std::chrono::minutes(0));
}

std::optional<eng::WallTime> Parse(std::string_view text)
{
    if (text.empty()) {
        return std::nullopt;
    }
    return eng::ParseIso8601(text);
}

double SecondsBetween(eng::WallTime from, eng::WallTime to)
{
    // A floating-point duration keeps the milliseconds: 1500 ms gives 1.5.
    return std::chrono::duration<double>(to - from).count();
}

}  // namespace Bexfield::InternalDevelopment::IdleEarnings::IdleEarningsTime
