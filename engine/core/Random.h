#pragma once

#include <array>
#include <cstdint>

namespace eng {

/// A small, fast pseudo-random generator (xorshift128, its state filled from the seed through splitmix64).
/// Integer arithmetic only, so one seed gives the same sequence on every machine and compiler. Not for anything
/// secret. Copying a generator copies its position in the sequence.
class Random {
public:
    /// Seeded with 0; owners that want variety seed it from the wall clock.
    Random() { Seed(0); }
    explicit Random(int seed) { Seed(seed); }

    /// Restarts the sequence: the same seed always gives the same draws from here on.
    void Seed(int seed);

    /// Uniform in [0, 1], both ends included.
    float Value();
    /// Uniform in [0, 1), 1 excluded (24 bits).
    float NextFloat();
    /// Uniform in [0, 1), 1 excluded (53 bits).
    double NextDouble();
    /// Uniform in [min, max], both ends included; the ends may come in either order.
    float Range(float min, float max);
    /// Uniform over the integers min .. maxExclusive - 1; min itself when the range is empty (maxExclusive <= min).
    int Range(int min, int maxExclusive);
    /// The next raw 32 bits.
    std::uint32_t NextUInt();

private:
    std::array<std::uint32_t, 4> state_{};
};

}  // namespace eng
