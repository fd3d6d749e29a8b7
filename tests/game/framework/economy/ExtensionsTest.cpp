/*
 * Checks the short money texts in both directions, then the shuffle and the flag listing. Tables
 * pin down single amounts at the row boundaries and malformed input, and a seeded random run
 * formats and parses 50000 amounts to bound the round-trip error. The separator test passes an
 * explicit number format where the others rely on the default.
 */
#include "game/framework/economy/Extensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using IdleFramework::Extensions::FormatCoins;
using IdleFramework::Extensions::ToMoney;

// An amount is floored, scaled to its suffix and then rounded, to one decimal below 100000 and to
// two from there on. So 99950 becomes 99.95, rounds to 100.0 and shows as 100K, while 100005
// becomes 100.005 and shows as 100.01K.
TEST(ExtensionsTest, FormatsEveryRowAndItsBoundaries)
{
    struct Row {
        double number;
        const char* text;
    };
    const std::vector<Row> rows = {
        {0, "0"},
        {0.4, "0"},
        {0.9, "0"},
        {-0.5, "-1"},  // rounded down first, toward minus infinity
        {-2.5, "-3"},
        {-999.5, "-1000"},
        {-1e6, "-1000000"},  // negatives never leave the whole-number row
        {1, "1"},
        {999, "999"},
        {999.5, "999"},
        {999.99, "999"},
        {1000, "1K"},
        {1249, "1.2K"},
        {1250, "1.3K"},  // half away from zero
        {12345, "12.3K"},
        {99949, "99.9K"},
        {99950, "100K"},
        {99999, "100K"},
        {100000, "100K"},
        {100004, "100K"},
        {100005, "100.01K"},
        {123456, "123.46K"},
        {999994, "999.99K"},
        {999999, "1000K"},  // rounding does not move a number into the next row
        {1e6, "1M"},
        {1234567, "1.23M"},
        {1234999, "1.23M"},
        {1235000, "1.24M"},
        {999999999, "1000M"},
        {1e9, "1B"},
        {2.5e9, "2.5B"},
        {999995000000.0, "1000B"},
        {1e12, "1T"},
        {1005000000000.0, "1.01T"},  // a midpoint that binary division would round down
        {999999999999999.0, "1000T"},
        {1e15, "1Qa"},
        {1005000000000000.0, "1.01Qa"},
        {999999999999999872.0, "1000Qa"},  // the largest double below 10^18
        {1e18, "1Qi"},
        {1.5e18, "1.5Qi"},
        {1e21, "1000Qi"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(FormatCoins(row.number), row.text) << std::fixed << row.number;
    }
}

TEST(ExtensionsTest, FloatsAndIntsWidenToDouble)
{
    // The float is floored to 1250 before scaling, and 1.25 rounds away from zero to 1.3.
    EXPECT_EQ(FormatCoins(1250.7f), "1.3K");
    EXPECT_EQ(FormatCoins(999999), "1000K");
    EXPECT_EQ(FormatCoins(-7), "-7");
}

TEST(ExtensionsTest, UsesTheDevicesDecimalSeparator)
{
    const eng::NumberFormat comma{","};
    EXPECT_EQ(FormatCoins(1250, comma), "1,3K");
    EXPECT_EQ(FormatCoins(2.5e9, comma), "2,5B");
    EXPECT_EQ(FormatCoins(1000, comma), "1K");
    EXPECT_EQ(FormatCoins(999, comma), "999");
    EXPECT_DOUBLE_EQ(ToMoney("1,5K", comma), 1500.0);
    EXPECT_EQ(ToMoney("1.5K", comma), 0.0);  // a point is not a decimal separator there
}

TEST(ExtensionsTest, NumbersThatAreNotFiniteAreNamedNotScaled)
{
    EXPECT_EQ(FormatCoins(std::nan("")), "NaN");
    EXPECT_EQ(FormatCoins(INFINITY), "Infinity");
    EXPECT_EQ(FormatCoins(-INFINITY), "-Infinity");
}

// Suffixes match in upper or lower case and outer spaces are ignored. Text that gives no finite
// number yields 0, including `nan`, `inf` and `1e999`, which overflows a double.
TEST(ExtensionsTest, ParsesShortTexts)
{
    struct Row {
        const char* text;
        double amount;
    };
    const std::vector<Row> rows = {
        {"1.5K", 1500}, {"1.3k", 1300}, {"2m", 2e6},         {"2.5B", 2.5e9}, {"7t", 7e12},  {"1.5Qa", 1.5e15},
        {"3qa", 3e15},  {"4QA", 4e15},  {"1.25Qi", 1.25e18}, {"2qi", 2e18},   {"6QI", 6e18}, {"250", 250},
        {"-2K", -2000}, {" 12 ", 12},   {"1000K", 1e6},      {"abc", 0},  // contains "b": "ab" is not a number
        {"", 0},        {"K", 0},       {"Qa", 0},           {"1k5", 0},  // the suffix comes off the end, so "1k" is
                                                                          // left
        {"--5", 0},     {"1.2.3K", 0},  {"nan", 0},          {"inf", 0},      {"1e999", 0},
    };
    for (const Row& row : rows) {
        EXPECT_DOUBLE_EQ(ToMoney(row.text), row.amount) << row.text;
    }
}

TEST(ExtensionsTest, ParsingAShortTextGivesBackTheAmountToItsShownPrecision)
{
    // For each row, the text may be off by at most half its last shown digit.
    const auto precision = [](double whole) {
        // Whole-number texts lose nothing; negative amounts fall in here too, since they are not
        // scaled.
        if (whole < 1e3) {
            return 0.0;
        }
        // One decimal of K is a step of 100, so rounding is off by at most 50.
        if (whole < 1e5) {
            return 50.0;
        }
        // Two decimals make the step a hundredth of the unit, and half of that is 0.005 units: at
        // 1234567 the unit is 1e6 and the result 5000. `bound` and `unit` advance together, and
        // INFINITY leaves the last row open.
        const std::array<double, 6> bounds = {1e6, 1e9, 1e12, 1e15, 1e18, INFINITY};
        double unit = 1e3;
        for (double bound : bounds) {
            if (whole < bound) {
                return unit * 0.005;
            }
            unit *= 1e3;
        }
        return unit * 0.005;
    };
    eng::Random random(2024);
    for (int i = 0; i < 50000; ++i) {
        // Drawing the exponent spreads the samples evenly over the sizes from 1 to 1e21; drawn
        // directly, nearly all would land in the top rows.
        const double magnitude = std::pow(10.0, random.NextDouble() * 21.0);
        const double number = (i % 10 == 0) ? -magnitude : magnitude;
        const double whole = std::floor(number);
        const double parsed = ToMoney(FormatCoins(number));
        // The relative part allows for the rounding of double arithmetic, since doubles near 1e20
        // lie 16384 apart.
        const double allowed = precision(whole) + std::abs(whole) * 1e-15;
        ASSERT_LE(std::abs(parsed - whole), allowed) << std::fixed << number << " shown as " << FormatCoins(number);
    }
}

TEST(ExtensionsTest, ShuffleKeepsEveryItemAndDrawsNothingForOne)
{
    eng::Random rng(1);
    std::vector<int> list = {1, 2, 3, 4, 5, 6, 7, 8};
    IdleFramework::Extensions::Shuffle(list, rng);
    std::vector<int> sorted = list;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));

    eng::Random used(5);
    eng::Random untouched(5);
    std::vector<int> one = {42};
    IdleFramework::Extensions::Shuffle(one, used);
    EXPECT_EQ(one, std::vector<int>{42});
    // Both generators start from the same seed, so equal next draws show that shuffling one item
    // took nothing from `used`.
    EXPECT_EQ(used.NextUInt(), untouched.NextUInt());
}

enum class Access { None = 0, Read = 1, Write = 2, ReadWrite = 3, Execute = 4 };
constexpr std::array kAccessValues = {Access::None, Access::Read, Access::Write, Access::ReadWrite, Access::Execute};

// A value counts as contained when all its bits are set in the argument, so `None` with no bits is
// in both results, `ReadWrite` (3) includes 1, 2 and 3, and `Execute` (4) stays out.
TEST(ExtensionsTest, GetFlagsListsContainedValuesInDefinitionOrder)
{
    using IdleFramework::Extensions::GetFlags;
    EXPECT_EQ(GetFlags(Access::ReadWrite, std::span<const Access>(kAccessValues)),
              (std::vector<Access>{Access::None, Access::Read, Access::Write, Access::ReadWrite}));
    EXPECT_EQ(GetFlags(Access::None, std::span<const Access>(kAccessValues)), std::vector<Access>{Access::None});
}

}  // namespace
