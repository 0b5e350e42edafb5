#pragma once

#include <array>
#include <cmath>
#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/BigInt.h"
#include "engine/Random.h"

namespace engine {
class SkeletonAnimation;
class Text;
}  // namespace engine

// A calendar date and time without time zone, counted in ticks of 100 ns from 0001-01-01 00:00:00.
struct DateTime {
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerDay = 86'400 * TicksPerSecond;

    struct Civil {
        int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    };

    int64_t ticks = 0;

    // Null for a date that does not exist (month 13, 30 February, year 0, hour 24, ...).
    static std::optional<DateTime> FromCivil(int year, int month, int day, int hour = 0, int minute = 0,
                                             int second = 0);
    Civil ToCivil() const;
    DateTime Date() const { return DateTime{ticks - ticks % TicksPerDay}; }  // midnight of the same day
    friend auto operator<=>(const DateTime&, const DateTime&) = default;
};

// An RGBA colour with channels from 0 to 1.
struct ColorRGBA {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const ColorRGBA&, const ColorRGBA&) = default;
};

// Stateless helpers shared by the screens and the battle: short amounts, durations and countdowns, the game
// clock in seconds, a list shuffle, small vector maths, colour codes, a counting label and the start of a
// character's animation. Every text is invariant-culture.
class GameUtil {
  public:
    static constexpr std::array<std::string_view, 8> NumberCode = {"K",  "M",  "B",  "T",
                                                                   "aa", "bb", "cc", "dd"};

    // "99,999" below 100000, then "100K", "120.5K", "123.45K", "1.05M" (two truncated decimals).
    static std::string ConvertNumberToShort(const BigInt& value);
    static std::string ConvertNumberToShort(int number) { return ConvertNumberToShort(BigInt(number)); }

    // "45s", "2m", "2m 30s", "2h 3m 5s", "1d 1h" depending on the two switches.
    static std::string ConvertTimeToSymbol(int time, bool multi, bool isSecond);

    // "mm:ss" below an hour, else "hh:mm:ss" with unbounded hours.
    static std::string ConvertRemainTime(int time) { return ConvertRemainTime(static_cast<int64_t>(time)); }
    static std::string ConvertRemainTime(int64_t time);

    // The game clock (the device clock until the profile installs its own) as ticks or whole seconds.
    static int64_t GetOriginNowTimeSec(bool ticks);
    // Midnight at the start of the day after the game clock's date, as ticks or whole seconds.
    static int64_t GetOriginNextDayTimeSec(bool ticks);
    static int64_t GetConvertDateTimeSec(const DateTime& date) {
        return date.ticks / DateTime::TicksPerSecond;
    }

    static void SetGameClock(std::function<DateTime()> clock);
    // The device's local wall-clock time.
    static DateTime GetDeviceNow();

    // Uniform in-place shuffle (every order possible, the unchanged one included).
    template <class T>
    static std::vector<T>& ShuffleList(std::vector<T>& list) {
        engine::Random::Shuffle(list);
        return list;
    }

    // Vector helpers over any type with float members x and y (z ignored) built as V{x, y}.
    template <class V>
    static V GetDir(const V& origin, const V& target) {
        return V{target.x - origin.x, target.y - origin.y};
    }
    template <class V>
    static V GetDirNor(const V& origin, const V& target) {
        float dx = target.x - origin.x, dy = target.y - origin.y;
        float len = std::sqrt(dx * dx + dy * dy);
        if (len <= 1e-5f) return V{0.0f, 0.0f};
        return V{dx / len, dy / len};
    }
    template <class V>
    static double GetDis(const V& pos1, const V& pos2) {
        float dx = pos1.x - pos2.x, dy = pos1.y - pos2.y;
        float squared = dx * dx + dy * dy;
        return std::sqrt(static_cast<double>(squared));
    }
    template <class V>
    static float GetAngle(const V& vStart, const V& vEnd) {
        return std::atan2(vEnd.y - vStart.y, vEnd.x - vStart.x) * 57.29578f;
    }

    // "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA" ("#" added first when `symbol` is false); white for anything
    // else, logged once per code.
    static ColorRGBA ConvertColorHexToRGB(std::string_view code, bool symbol);

    // Counts `label` from `start` to `end` over `time` seconds (out-quad, scaled time), writing plain digits
    // on every update; it lands on `end`. The count dies with the label; a new count does not stop an old
    // one, so callers that recount kill the label's tweens first.
    static void StartTextNumberAni(engine::Text* label, int start, int end, float time);

    // Clears every track, goes back to the setup pose, dresses the "Weapon" slot (when the skeleton has one)
    // with `weaponIdx`, the table index of the equipped weapon (none: nothing equipped), and plays `name` on
    // track `index`. What a track entry would tell: false when the animation did not start (logged).
    static bool StartSkeletonAnimation(engine::SkeletonAnimation& skeleton, int index, std::string_view name,
                                       bool loop, std::optional<int> weaponIdx);
    // "weapon_<idx>" in the "Weapon" slot, or "Weapon" with none; a skeleton without the slot is left as it
    // is, and an attachment the skeleton lacks falls back to the slot's own.
    static void SetWeaponAttachment(engine::SkeletonAnimation& skeleton, std::optional<int> weaponIdx);
    static constexpr std::string_view kWeaponSlot = "Weapon";
};
