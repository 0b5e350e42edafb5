#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct DateTime;

// A naive local date and time (no time zone) in whole seconds since 0001-01-01 00:00:00 on the proleptic
// Gregorian calendar: the game clock, the offline start and every saved date. Years 1 to 9999.
// The core's DateTime counts 100 ns ticks from the same origin, so the two convert exactly (a fraction of a
// second is dropped on the way in).
class WallTime {
  public:
    struct Civil {
        int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    };

    constexpr WallTime() = default;
    static constexpr WallTime FromSeconds(int64_t seconds) { return WallTime(seconds); }
    // Out-of-range fields give nullopt.
    static std::optional<WallTime> FromCivil(const Civil& c);
    static constexpr WallTime Min() { return WallTime(); }
    static WallTime Max();

    int64_t Seconds() const { return seconds_; }
    Civil ToCivil() const;
    // Midnight of this date.
    WallTime Date() const { return WallTime(seconds_ - seconds_ % 86400); }
    // Days since 0001-01-01: comparing two of them compares calendar dates.
    int64_t DayNumber() const { return seconds_ / 86400; }
    // Clamped to the representable range.
    WallTime AddSeconds(int64_t s) const;

    // The saved form, "MM/dd/yyyy HH:mm:ss" (for example "12/18/2026 02:55:24").
    std::string ToText() const;
    // Lenient reading of the saved form and the forms older builds may have left: one-digit fields, a
    // 12-hour clock with AM/PM, a date alone, ISO 8601 ("2026-12-18T02:55:24", fraction and zone
    // ignored), and a leap second read as :59. Anything else gives nullopt.
    static std::optional<WallTime> Parse(std::string_view text);

    static WallTime FromDateTime(const DateTime& date);
    DateTime ToDateTime() const;

    // The device's local wall clock (the core's device clock, in whole seconds).
    static WallTime SystemNow();

    auto operator<=>(const WallTime&) const = default;

  private:
    constexpr explicit WallTime(int64_t s) : seconds_(s) {}
    int64_t seconds_ = 0;
};
