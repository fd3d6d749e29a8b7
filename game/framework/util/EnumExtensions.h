#pragma once

#include "engine/core/Expects.h"
#include "engine/core/Random.h"
#include "engine/core/WallClock.h"

#include <algorithm>
#include <span>
#include <type_traits>
#include <vector>

/// Random values and flag lists of enumerations. C++ cannot list an enumeration's values, so callers pass the
/// list (one constant array beside each enumeration that needs it).
namespace EnumExtensions {

/// The values in ascending numeric order, less the first `skips`, one of the rest chosen uniformly by a new
/// generator seeded from the wall clock's millisecond tick: two calls within the same millisecond give the same
/// value. Skipping every value (or a negative count) is a programming error.
template <class T>
requires std::is_enum_v<T> T GetRandomEnumValue(std::span<const T> values, int skips, const eng::WallClock& clock)
{
    eng::Expects(skips >= 0 && static_cast<std::size_t>(skips) < values.size(),
                 "GetRandomEnumValue: no enumeration value is left after the skipped ones");
    std::vector<T> ascending(values.begin(), values.end());
    std::sort(ascending.begin(), ascending.end());
    eng::Random random(clock.TickSeed());
    const int index = skips + random.Range(0, static_cast<int>(ascending.size()) - skips);
    return ascending[static_cast<std::size_t>(index)];
}

/// The values whose flags are all set in `value`, in ascending numeric order; a zero value is always among them.
template <class T>
requires std::is_enum_v<T> std::vector<T> GetFlags(T value, std::span<const T> values)
{
    using U = std::underlying_type_t<T>;
    const U bits = static_cast<U>(value);
    std::vector<T> contained;
    for (T candidate : values) {
        if ((bits & static_cast<U>(candidate)) == static_cast<U>(candidate)) {
            contained.push_back(candidate);
        }
    }
    std::sort(contained.begin(), contained.end());
    return contained;
}

}  // namespace EnumExtensions
