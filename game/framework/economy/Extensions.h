#pragma once

#include "engine/core/NumberFormat.h"
#include "engine/core/Random.h"

#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace IdleFramework::Extensions {

/// The short text of an amount: rounded down to a whole number, then shown whole below 1,000, else in thousands
/// ("K", one decimal below 100,000, two above), millions ("M"), 10^9 ("B"), 10^12 ("T"), 10^15 ("Qa") or
/// 10^18 ("Qi") with at most two decimals, rounded half away from zero, trailing zeros dropped, no group
/// separators. 1,250 gives "1.3K", 999,999 gives "1000K" (rounding never moves a number into the next row).
/// Floats and ints widen to double. Pass the device's format; the default is the invariant one.
std::string FormatCoins(double number, const eng::NumberFormat& format = {});

/// The amount a short text stands for: the first suffix the text contains (K, M, B, T, Qa, Qi in that order,
/// each in the spellings the game accepts) scales the number in front of it; 0 when the rest is not a number.
double ToMoney(std::string_view moneyString, const eng::NumberFormat& format = {});

/// In place, Fisher-Yates, drawing from the generator the economy owns for this.
template <class T>
void Shuffle(std::vector<T>& list, eng::Random& rng)
{
    int n = static_cast<int>(list.size());
    while (n > 1) {
        const int k = rng.Range(0, n);
        --n;
        std::swap(list[static_cast<std::size_t>(k)], list[static_cast<std::size_t>(n)]);
    }
}

/// The defined values whose flags are all set in `flags`, in the order given (the enumeration's order of
/// definition); a value defined as 0 is always among them. C++ has no list of an enumeration's values, so the
/// caller passes it.
template <class E>
requires std::is_enum_v<E> std::vector<E> GetFlags(E flags, std::span<const E> definedValues)
{
    using U = std::underlying_type_t<E>;
    const U bits = static_cast<U>(flags);
    std::vector<E> contained;
    for (E value : definedValues) {
        const U valueBits = static_cast<U>(value);
        if ((bits & valueBits) == valueBits) {
            contained.push_back(value);
        }
    }
    return contained;
}

}  // namespace IdleFramework::Extensions
