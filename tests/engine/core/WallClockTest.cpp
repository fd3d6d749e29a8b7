/*
 * Checks the conversion between an instant and ISO 8601 text, and the local date, time and tick
 * seed that a clock derives from its instant and UTC offset. One helper builds the expected
 * instants from UTC fields, so the results don't depend on the machine's time zone. The last test
 * reads the real clock; the other clock tests drive a fake one, whose time moves when they advance
 * it.
 */
#include "engine/core/WallClock.h"

#include "engine/core/Expects.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace chr = std::chrono;
using namespace std::chrono_literals;

// Takes UTC fields; tests give a local offset separately. The date becomes a day count first, and
// the time of day is then added as durations.
eng::WallTime At(int y, unsigned m, unsigned d, int hour, int minute, int second, int millis = 0)
{
    return chr::sys_days(chr::year(y) / m / d) + chr::hours(hour) + chr::minutes(minute) + chr::seconds(second) +
           chr::milliseconds(millis);
}

TEST(WallClockTest, WritesLocalTimeWithItsOffsetAndReadsBackTheSameInstant)
{
    struct Row {
        eng::WallTime time;
        chr::minutes offset;
        std::string text;
    };
    const std::vector<Row> rows = {
        {At(2024, 3, 5, 13, 7, 9, 123), 60min, "2024-03-05T14:07:09.123+01:00"},
        {At(2024, 3, 5, 13, 7, 9), 0min, "2024-03-05T13:07:09.000+00:00"},
        {At(2024, 1, 1, 2, 0, 0), -330min, "2023-12-31T20:30:00.000-05:30"},  // the local date is the day before
        {At(2024, 2, 29, 23, 59, 59, 999), 840min, "2024-03-01T13:59:59.999+14:00"},
        {At(1969, 12, 31, 23, 59, 59, 500), 0min, "1969-12-31T23:59:59.500+00:00"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(eng::FormatIso8601(row.time, row.offset), row.text);
        // Starts at a value no row uses, so a parser that leaves the offset unwritten fails even
        // in the rows whose offset is 0.
        chr::minutes offset{999};
        const auto parsed = eng::ParseIso8601(row.text, &offset);
        ASSERT_TRUE(parsed.has_value()) << row.text;
        EXPECT_EQ(*parsed, row.time) << row.text;
        EXPECT_EQ(offset, row.offset) << row.text;
    }
}

TEST(WallClockTest, ReadsTheOtherOffsetFormsAndFractions)
{
    const eng::WallTime noon = At(2024, 6, 1, 12, 0, 0);
    EXPECT_EQ(eng::ParseIso8601("2024-06-01T12:00:00Z"), noon);
    EXPECT_EQ(eng::ParseIso8601("2024-06-01T14:00:00+02"), noon);
    EXPECT_EQ(eng::ParseIso8601("2024-06-01T14:30:00+0230"), noon);
    EXPECT_EQ(eng::ParseIso8601("2024-06-01T07:00:00-05:00"), noon);
    EXPECT_EQ(eng::ParseIso8601("2024-06-01T12:00:00.5Z"), noon + 500ms);
    // Ten fraction digits against a nanosecond result: the tenth is cut off, giving 123456789 ns.
    EXPECT_EQ(eng::ParseIso8601("2024-06-01T12:00:00.1234567891Z"), noon + 123456789ns);
}

TEST(WallClockTest, RefusesAnythingThatIsNotACompleteValidDate)
{
    // The last entry passes its length, 19 characters plus the zero byte plus Z, because a plain
    // literal would end at the zero byte and just repeat the entry without an offset.
    const std::vector<std::string> garbage = {
        "",
        "garbage",
        "2024-06-01",
        "2024-06-01T12:00:00",  // no offset: the instant would depend on the reader's zone
        "2024-06-01T12:00:00+",
        "2024-06-01T12:00:00+01:",
        "2024-06-01T12:00:00+24:00",
        "2024-06-01T12:00:00+01:60",
        "2024-06-01T12:00:00Zjunk",
        "2024-06-01T12:00:00.Z",
        "2024-06-01 12:00:00Z",
        "2024-6-01T12:00:00Z",
        "2024-02-30T12:00:00Z",
        "2023-02-29T12:00:00Z",
        "2024-13-01T12:00:00Z",
        "2024-00-10T12:00:00Z",
        "2024-06-01T24:00:00Z",
        "2024-06-01T12:60:00Z",
        "2024-06-01T12:00:60Z",
        "+024-06-01T12:00:00Z",
        "9999-12-31T23:59:59Z",  // beyond what the clock can hold
        "0001-01-01T00:00:00Z",
        std::string("2024-06-01T12:00:00\0Z", 21),
    };
    for (const std::string& text : garbage) {
        EXPECT_FALSE(eng::ParseIso8601(text).has_value()) << text;
    }
}

TEST(WallClockTest, RefusesToWriteAnOffsetOfADayOrMore)
{
    EXPECT_THROW(eng::FormatIso8601(At(2024, 1, 1, 0, 0, 0), 24h), eng::ProgrammingError);
}

TEST(WallClockTest, LocalDateAndTimeFollowTheOffset)
{
    // 23:30:15.250 UTC plus 60 minutes is 00:30:15.250 on the 6th, so date and time must both come
    // from the shifted instant.
    eng::FakeWallClock clock(At(2024, 3, 5, 23, 30, 15, 250), 60min);
    EXPECT_EQ(clock.LocalDate(), chr::year(2024) / 3 / 6);
    EXPECT_EQ(clock.LocalTimeOfDay().hours(), 0h);
    EXPECT_EQ(clock.LocalTimeOfDay().minutes(), 30min);
    EXPECT_EQ(clock.LocalTimeOfDay().seconds(), 15s);
    EXPECT_EQ(clock.LocalTimeOfDay().subseconds(), 250ms);

    // The instant stays the same: 23:30 UTC less 5 hours is 18:30, still the 5th.
    clock.SetUtcOffset(-300min);
    EXPECT_EQ(clock.LocalDate(), chr::year(2024) / 3 / 5);

    clock.Advance(6h);  // 05:30 UTC on the 6th, 00:30 local
    EXPECT_EQ(clock.LocalDate(), chr::year(2024) / 3 / 6);
    EXPECT_EQ(clock.LocalTimeOfDay().hours(), 0h);
}

TEST(WallClockTest, TickSeedChangesEveryMillisecondAndStaysPositive)
{
    eng::FakeWallClock clock(At(2024, 3, 5, 23, 30, 15, 250));
    const int first = clock.TickSeed();
    // A second read without an advance gives the same seed, so the seed follows the time and not
    // the number of calls.
    EXPECT_EQ(clock.TickSeed(), first);
    clock.Advance(1ms);
    EXPECT_NE(clock.TickSeed(), first);
    EXPECT_GE(clock.TickSeed(), 0);
}

TEST(WallClockTest, SystemClockReportsTheSystemTimeAndAPlausibleOffset)
{
    const eng::SystemWallClock clock;
    const auto gap = chr::abs(clock.Now() - chr::system_clock::now());
    // The two clocks are read one after the other, so a small gap is allowed.
    EXPECT_LT(gap, 5s);
    EXPECT_LE(chr::abs(clock.UtcOffset()), 14h);
}

}  // namespace
