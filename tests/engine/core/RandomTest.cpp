/*
 * Checks the seeded random generator: exact outputs for fixed seeds, the bounds of the different
 * draws, and how evenly integers spread. Each test seeds its own generators, so the draws repeat
 * from run to run and the statistical limits do not fail by chance now and then.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdint>

namespace {

TEST(RandomTest, OneSeedGivesTheSameSequenceOnEveryMachine)
{
    // Pinned outputs: a change here means saved or replayed runs would diverge between builds.
    eng::Random random(123);
    const std::array<std::uint32_t, 4> expected = {2312166637u, 76107516u, 1423669122u, 3298603819u};
    for (std::uint32_t value : expected) {
        EXPECT_EQ(random.NextUInt(), value);
    }

    eng::Random again(7);
    eng::Random other(7);
    other.Seed(99);
    other.Seed(7);  // re-seeding restarts the sequence, whatever was drawn before
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(again.NextUInt(), other.NextUInt());
    }
}

TEST(RandomTest, NearbySeedsGiveUnrelatedSequences)
{
    eng::Random a(0);
    eng::Random b(1);
    int same = 0;
    for (int i = 0; i < 100; ++i) {
        // Unrelated draws from ten values agree about 10 times in 100, so a limit of 30 leaves
        // ample room.
        same += a.Range(0, 10) == b.Range(0, 10) ? 1 : 0;
    }
    EXPECT_LT(same, 30);
}

TEST(RandomTest, UnitDrawsStayInTheirRanges)
{
    eng::Random random(5);
    for (int i = 0; i < 100000; ++i) {
        const float value = random.Value();
        ASSERT_GE(value, 0.0f);
        // Value may return 1 itself, while NextFloat and NextDouble must stay below it.
        ASSERT_LE(value, 1.0f);
        const float below = random.NextFloat();
        ASSERT_GE(below, 0.0f);
        ASSERT_LT(below, 1.0f);
        const double belowDouble = random.NextDouble();
        ASSERT_GE(belowDouble, 0.0);
        ASSERT_LT(belowDouble, 1.0);
    }
}

TEST(RandomTest, FloatRangeIncludesBothEndsInEitherOrder)
{
    eng::Random random(11);
    for (int i = 0; i < 10000; ++i) {
        const float roll = random.Range(1.0f, 100.0f);
        ASSERT_GE(roll, 1.0f);
        ASSERT_LE(roll, 100.0f);
        const float reversed = random.Range(5.0f, -5.0f);
        ASSERT_GE(reversed, -5.0f);
        ASSERT_LE(reversed, 5.0f);
    }
}

TEST(RandomTest, IntRangeExcludesItsMaximumAndIsEven)
{
    eng::Random random(3);
    std::array<int, 10> counts{};
    const int draws = 100000;
    for (int i = 0; i < draws; ++i) {
        const int value = random.Range(-3, 7);
        ASSERT_GE(value, -3);
        ASSERT_LT(value, 7);
        // Shifts -3 to 6 onto the indexes 0 to 9.
        ++counts[static_cast<std::size_t>(value + 3)];
    }
    for (int count : counts) {
        EXPECT_NEAR(count, draws / 10, draws / 100);  // within 10 % of even for every value
    }
}

TEST(RandomTest, IntRangeHandlesEmptyAndFullRanges)
{
    eng::Random random(9);
    EXPECT_EQ(random.Range(4, 4), 4);
    // An empty or reversed integer range returns its first argument, unlike the float version,
    // which accepts its ends in either order.
    EXPECT_EQ(random.Range(4, 2), 4);
    EXPECT_EQ(random.Range(4, 5), 4);
    bool sawNegative = false;
    bool sawPositive = false;
    for (int i = 0; i < 100; ++i) {
        // The width of this range is 2^32 - 1, which does not fit an int. Seeing both signs shows
        // that the draws are not stuck in one half.
        const int value = random.Range(INT_MIN, INT_MAX);
        ASSERT_LT(value, INT_MAX);
        sawNegative = sawNegative || value < 0;
        sawPositive = sawPositive || value > 0;
    }
    EXPECT_TRUE(sawNegative && sawPositive);
}

}  // namespace
