#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace eng {

/// An instant on the wall clock (UTC underneath; the local offset is kept apart).
using WallTime = std::chrono::system_clock::time_point;
/// The same instant read on the device's local clock.
using LocalWallTime = std::chrono::local_time<std::chrono::system_clock::duration>;

/// The device's date and time. Game code never reads the system clock directly: it asks the clock the engine was
/// given, so tests and the headless runner decide what "now" is. Wall time keeps running while the game is paused
/// or suspended; it is not game time.
class WallClock {
public:
    virtual ~WallClock() = default;

    virtual WallTime Now() const = 0;
    /// How far the device's local time is ahead of UTC at this moment (daylight saving included).
    virtual std::chrono::minutes UtcOffset() const = 0;

    LocalWallTime LocalNow() const;
    /// Today on the device's calendar (booster limits reset on a later local date).
    std::chrono::year_month_day LocalDate() const;
    /// The local time of day to the millisecond (seeds taken "from the wall-clock second" read its seconds()).
    std::chrono::hh_mm_ss<std::chrono::milliseconds> LocalTimeOfDay() const;
    /// A seed that changes every millisecond: the low 31 bits of the milliseconds since 1970.
    int TickSeed() const;
};

/// The operating system's clock and time zone.
class SystemWallClock final : public WallClock {
public:
    WallTime Now() const override;
    std::chrono::minutes UtcOffset() const override;
};

/// Another clock read `offset` later (or earlier, when negative): a run that is to find the time moved on.
class OffsetWallClock final : public WallClock {
public:
    OffsetWallClock(std::shared_ptr<const WallClock> base, std::chrono::milliseconds offset)
        : base_(std::move(base)), offset_(offset)
    {
    }

    WallTime Now() const override { return base_->Now() + offset_; }
    std::chrono::minutes UtcOffset() const override { return base_->UtcOffset(); }

private:
    std::shared_ptr<const WallClock> base_;
    std::chrono::milliseconds offset_;
};

/// A clock that stands still until a test sets or advances it.
class FakeWallClock final : public WallClock {
public:
    /// Starts at 2024-01-01 00:00:00 UTC with no offset unless told otherwise.
    FakeWallClock();
    explicit FakeWallClock(WallTime now, std::chrono::minutes utcOffset = std::chrono::minutes(0));

    WallTime Now() const override { return now_; }
    std::chrono::minutes UtcOffset() const override { return utcOffset_; }

    void Set(WallTime now) { now_ = now; }
    void SetUtcOffset(std::chrono::minutes utcOffset) { utcOffset_ = utcOffset; }
    void Advance(std::chrono::system_clock::duration by) { now_ += by; }

private:
    WallTime now_;
    std::chrono::minutes utcOffset_{0};
};

/// The calendar date of an instant on a clock that is utcOffset ahead of UTC.
std::chrono::year_month_day LocalDateOf(WallTime time, std::chrono::minutes utcOffset);

/// "2024-03-05T14:07:09.123+01:00": local time at the given offset, to the millisecond (finer parts are dropped),
/// always with the offset. This is the form every stored date takes, whatever the device's language.
/// The offset must lie within a day either way (a programming error otherwise).
std::string FormatIso8601(WallTime time, std::chrono::minutes utcOffset);

/// Reads "YYYY-MM-DDThh:mm:ss[.fraction]" followed by "Z", "+hh:mm", "+hhmm" or "+hh" (or "-"). Anything else,
/// an impossible date or time, or an instant the clock cannot hold gives nullopt; it never throws. When utcOffset
/// is given it receives the offset the text was written with.
std::optional<WallTime> ParseIso8601(std::string_view text, std::chrono::minutes* utcOffset = nullptr);

}  // namespace eng
