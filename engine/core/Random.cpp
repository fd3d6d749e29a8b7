/*
 * A deterministic xorshift generator with 128 bits of state, which NextUInt advances and the other
 * draws build on. The same seed and the same calls give the same numbers, so adding, removing or
 * reordering one draw shifts those after it. NextDouble uses two draws, and the integer Range a
 * varying number.
 */
#include "engine/core/Random.h"

namespace eng {

namespace {

std::uint64_t SplitMix64(std::uint64_t& x)
{
    // Advances the caller's x, so Seed gets two different words from one seed.
    x += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = x;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

void Random::Seed(int seed)
{
    // Going through 32 unsigned bits keeps a negative seed from being sign-extended.
    std::uint64_t x = static_cast<std::uint32_t>(seed);
    std::uint64_t a = SplitMix64(x);
    std::uint64_t b = SplitMix64(x);
    state_ = {static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(a >> 32), static_cast<std::uint32_t>(b),
              static_cast<std::uint32_t>(b >> 32)};
    if (state_[0] == 0 && state_[1] == 0 && state_[2] == 0 && state_[3] == 0) {
        state_[0] = 1;  // xorshift never leaves the all-zero state
    }
}

std::uint32_t Random::NextUInt()
{
    std::uint32_t t = state_[3];
    const std::uint32_t s = state_[0];
    state_[3] = state_[2];
    state_[2] = state_[1];
    state_[1] = s;
    t ^= t << 11;
    t ^= t >> 8;
    state_[0] = t ^ s ^ (s >> 19);
    return state_[0];
}

float Random::Value()
{
    // 2^24 - 1 steps from 0 to 1 inclusive; every one is exact in single precision.
    return static_cast<float>(NextUInt() >> 8) * (1.0f / 16777215.0f);
}

float Random::NextFloat()
{
    // Dividing by 2^24 keeps the largest result, 16777215 / 16777216, below 1.
    return static_cast<float>(NextUInt() >> 8) * (1.0f / 16777216.0f);
}

double Random::NextDouble()
{
    const std::uint64_t high = NextUInt() >> 5;  // 27 bits
    const std::uint64_t low = NextUInt() >> 6;   // 26 bits
    return static_cast<double>((high << 26) | low) * (1.0 / 9007199254740992.0);
}

float Random::Range(float min, float max)
{
    // Value can return exactly 1, so max is a possible result.
    return min + (max - min) * Value();
}

int Random::Range(int min, int maxExclusive)
{
    if (maxExclusive <= min) {
        // Returns without a draw, leaving the state as it was.
        return min;
    }
    // Lemire's multiply-and-reject: unbiased for every span up to 2^32 - 1.
    const std::uint32_t span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - min);
    // The high 32 bits are the result: with a span of 6, a draw of 2^31 gives 3.
    std::uint64_t product = static_cast<std::uint64_t>(NextUInt()) * span;
    std::uint32_t low = static_cast<std::uint32_t>(product);
    if (low < span) {
        // This is 2^32 mod span, 4 for a span of 6. Redrawing below it leaves each result equally
        // many draws.
        const std::uint32_t threshold = static_cast<std::uint32_t>(-span) % span;
        while (low < threshold) {
            product = static_cast<std::uint64_t>(NextUInt()) * span;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(product >> 32));
}

}  // namespace eng
