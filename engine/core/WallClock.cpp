/*
 * Derives local dates, times and seeds from a clock's current instant, and converts instants to
 * and from ISO 8601 text. Local values come from adding the offset to the UTC instant; parsing
 * subtracts it again. The derived readings go through the virtual Now and UtcOffset, so they
 * follow whichever clock is in use. The parser's small readers share one position in the text and
 * move it past what they accept, so they must run in the order of the format, and the text is
 * accepted only if that position finishes at its end.
 */
#include "engine/core/WallClock.h"

#include "engine/core/Expects.h"

#include <fmt/format.h>

#include <cstdint>
#include <ctime>
#include <limits>

namespace eng {

namespace chr = std::chrono;

LocalWallTime WallClock::LocalNow() const
{
    return LocalWallTime(Now().time_since_epoch() + UtcOffset());
}

chr::year_month_day WallClock::LocalDate() const
{
    return LocalDateOf(Now(), UtcOffset());
}

chr::hh_mm_ss<chr::milliseconds> WallClock::LocalTimeOfDay() const
{
    const LocalWallTime local = LocalNow();
    // One reading supplies both operands, so midnight cannot fall between them. floor rounds down
    // even before 1970, which keeps the result from 0 up to just under 24 hours.
    return chr::hh_mm_ss<chr::milliseconds>(chr::floor<chr::milliseconds>(local - chr::floor<chr::days>(local)));
}

int WallClock::TickSeed() const
{
    const auto millis = chr::floor<chr::milliseconds>(Now().time_since_epoch()).count();
    // The mask keeps the value within a non-negative int; the seeds start over after 2^31 ms,
    // about 24.9 days.
    return static_cast<int>(static_cast<std::uint64_t>(millis) & 0x7FFFFFFFu);
}

WallTime SystemWallClock::Now() const
{
    return chr::system_clock::now();
}

chr::minutes SystemWallClock::UtcOffset() const
{
    const std::time_t now = chr::system_clock::to_time_t(chr::system_clock::now());
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) {
        return chr::minutes(0);
    }
    // tm_gmtoff is in seconds east of UTC; a part smaller than a minute is cut off toward zero.
    return chr::duration_cast<chr::minutes>(chr::seconds(local.tm_gmtoff));
}

FakeWallClock::FakeWallClock() : now_(chr::sys_days(chr::year(2024) / 1 / 1)) {}

FakeWallClock::FakeWallClock(WallTime now, chr::minutes utcOffset) : now_(now), utcOffset_(utcOffset) {}

chr::year_month_day LocalDateOf(WallTime time, chr::minutes utcOffset)
{
    // The offset must be added before rounding down to the day: 23:30 UTC on 5 March at +60
    // minutes is already 6 March.
    return chr::year_month_day(chr::floor<chr::days>(time + utcOffset));
}

std::string FormatIso8601(WallTime time, chr::minutes utcOffset)
{
    Expects(chr::abs(utcOffset) < chr::hours(24), "FormatIso8601: the UTC offset must be less than a day");
    const auto local = chr::floor<chr::milliseconds>(time + utcOffset);
    const auto day = chr::floor<chr::days>(local);
    const chr::year_month_day date(day);
    const chr::hh_mm_ss<chr::milliseconds> clock(local - day);
    // The sign is printed separately, so the division needs a positive count: -90 minutes becomes
    // '-', 90 / 60 = 1 and 90 % 60 = 30, written "-01:30".
    const chr::minutes offset = chr::abs(utcOffset);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}{}{:02}:{:02}", static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), clock.hours().count(),
                       clock.minutes().count(), clock.seconds().count(), clock.subseconds().count(),
                       utcOffset < chr::minutes(0) ? '-' : '+', offset.count() / 60, offset.count() % 60);
}

namespace {

/// Reads exactly `count` decimal digits at `pos`, moving past them.
bool ReadDigits(std::string_view text, std::size_t& pos, int count, int& value)
{
    // Checked first so that the loop cannot index past the end. On failure pos stays where it was,
    // but value may already have been overwritten.
    if (pos + static_cast<std::size_t>(count) > text.size()) {
        return false;
    }
    value = 0;
    for (int i = 0; i < count; ++i) {
        const char c = text[pos + static_cast<std::size_t>(i)];
        if (c < '0' || c > '9') {
            return false;
        }
        value = value * 10 + (c - '0');
    }
    pos += static_cast<std::size_t>(count);
    return true;
}

bool ReadChar(std::string_view text, std::size_t& pos, char expected)
{
    if (pos >= text.size() || text[pos] != expected) {
        return false;
    }
    ++pos;
    return true;
}

/// Digits after the decimal point, as nanoseconds (digits past the ninth are read and dropped).
bool ReadFraction(std::string_view text, std::size_t& pos, chr::nanoseconds& fraction)
{
    std::int64_t nanos = 0;
    int digits = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
        if (digits < 9) {
            nanos = nanos * 10 + (text[pos] - '0');
        }
        ++digits;
        ++pos;
    }
    if (digits == 0) {
        return false;
    }
    // Pads a short fraction to nine digits: "123" is read as 123, and six multiplications make it
    // 123000000 ns.
    for (int i = digits; i < 9; ++i) {
        nanos *= 10;
    }
    fraction = chr::nanoseconds(nanos);
    return true;
}

bool ReadOffset(std::string_view text, std::size_t& pos, chr::minutes& offset)
{
    if (ReadChar(text, pos, 'Z')) {
        offset = chr::minutes(0);
        return true;
    }
    if (pos >= text.size() || (text[pos] != '+' && text[pos] != '-')) {
        return false;
    }
    const bool negative = text[pos] == '-';
    ++pos;
    int hours = 0;
    int minutes = 0;
    if (!ReadDigits(text, pos, 2, hours)) {
        return false;
    }
    // "+01" may end here, leaving minutes at 0. If more text follows, two minute digits are
    // required, and the colon before them is optional.
    if (pos < text.size()) {
        ReadChar(text, pos, ':');
        if (!ReadDigits(text, pos, 2, minutes)) {
            return false;
        }
    }
    if (hours > 23 || minutes > 59) {
        return false;
    }
    offset = chr::minutes(hours * 60 + minutes);
    if (negative) {
        offset = -offset;
    }
    return true;
}

}  // namespace

std::optional<WallTime> ParseIso8601(std::string_view text, chr::minutes* utcOffset)
{
    std::size_t pos = 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    const bool fieldsRead =
        ReadDigits(text, pos, 4, year) && ReadChar(text, pos, '-') && ReadDigits(text, pos, 2, month) &&
        ReadChar(text, pos, '-') && ReadDigits(text, pos, 2, day) && ReadChar(text, pos, 'T') &&
        ReadDigits(text, pos, 2, hour) && ReadChar(text, pos, ':') && ReadDigits(text, pos, 2, minute) &&
        ReadChar(text, pos, ':') && ReadDigits(text, pos, 2, second);
    if (!fieldsRead) {
        return std::nullopt;
    }
    chr::nanoseconds fraction{0};
    // The fraction may be absent, but a point with no digit after it is rejected.
    if (ReadChar(text, pos, '.') && !ReadFraction(text, pos, fraction)) {
        return std::nullopt;
    }
    chr::minutes offset{0};
    if (!ReadOffset(text, pos, offset) || pos != text.size()) {
        return std::nullopt;
    }
    const chr::year_month_day date{chr::year(year), chr::month(static_cast<unsigned>(month)),
                                   chr::day(static_cast<unsigned>(day))};
    // The readers checked only that digits were present, so ranges are settled here: 2023-02-29
    // fails date.ok(), and a leap second written as 60 is refused.
    if (!date.ok() || hour > 23 || minute > 59 || second > 59) {
        return std::nullopt;
    }

    // Checked in whole seconds first: the clock's own tick (nanoseconds) covers only about 1678 to 2262.
    const chr::sys_seconds utcSeconds =
        chr::sys_days(date) + chr::hours(hour) + chr::minutes(minute) + chr::seconds(second) - offset;
    // One second is given up at each end of the range, so that adding a fraction of less than a
    // second below cannot overflow.
    const auto lowest = chr::ceil<chr::seconds>(WallTime::min().time_since_epoch()) + chr::seconds(1);
    const auto highest = chr::floor<chr::seconds>(WallTime::max().time_since_epoch()) - chr::seconds(1);
    if (utcSeconds.time_since_epoch() < lowest || utcSeconds.time_since_epoch() > highest) {
        return std::nullopt;
    }
    // Written only after the last check, so rejected text leaves the caller's variable unchanged.
    if (utcOffset != nullptr) {
        *utcOffset = offset;
    }
    return chr::time_point_cast<WallTime::duration>(utcSeconds) + chr::duration_cast<WallTime::duration>(fraction);
}

}  // namespace eng
