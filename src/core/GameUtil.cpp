/*
 * Turns amounts, durations and colour codes into display values, converts between ticks and
 * calendar dates, and starts label and skeleton animations. DateTime::FromCivil and ToCivil are
 * inverses down to whole seconds and rest on the same day count with years that begin in March.
 * The two GetOrigin functions share one replaceable clock function; while it is empty they use
 * GetDeviceNow, which builds its result through FromCivil.
 */
#include "core/GameUtil.h"

#include <chrono>
#include <ctime>

#include "core/Format.h"
#include "engine/Log.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"

namespace {

// Days from 0001-01-01 to the given proleptic Gregorian date.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // January and February count towards the previous year, so a leap day is the last day of its
    // year and needs no special case. 0001-01-01 becomes year 0 with doy 306, and 306 - 719468 +
    // 719162 = 0.
    y -= m <= 2;
    // Subtracting 399 makes the division round down for negative years. An era is 400 years, or
    // 146097 days.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    // With months counted from March as 0, the formula gives the days before each month: 0, 31,
    // 61, 92 and so on. The unsigned sum wraps for -3 and still yields m - 3.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468 + 719162;  // 1970-based, shifted to 0001
}

bool IsLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// `m` must be 1 to 12 because it indexes the table; FromCivil tests the month before it calls
// this.
int DaysInMonth(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Returned by reference so that SetGameClock can assign to it. The local static is constructed on
// first use, whatever the initialisation order.
std::function<DateTime()>& GameClock() {
    static std::function<DateTime()> clock;
    return clock;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<DateTime> DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        return std::nullopt;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
    int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    return DateTime{(days * 86'400 + hour * 3600 + minute * 60 + second) * TicksPerSecond};
}

// Expects ticks that are not negative, since the divisions truncate towards zero. A sub-second
// part is dropped.
DateTime::Civil DateTime::ToCivil() const {
    int64_t days = ticks / TicksPerDay;
    int64_t secs = (ticks % TicksPerDay) / TicksPerSecond;
    // Inverse of DaysFromCivil.
    int64_t z = days - 719162 + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    // Leap days are taken out before dividing by 365. Day 1460 is the last of year 3: (1460 - 1) /
    // 365 gives 3, where 1460 / 365 would give 4.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    // mp 0 to 9 are March to December; 10 and 11 are January and February, for which the year
    // below gains one.
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    Civil c;
    c.year = static_cast<int>(static_cast<int64_t>(yoe) + era * 400 + (m <= 2));
    c.month = static_cast<int>(m);
    c.day = static_cast<int>(d);
    c.hour = static_cast<int>(secs / 3600);
    c.minute = static_cast<int>(secs / 60 % 60);
    c.second = static_cast<int>(secs % 60);
    return c;
}

std::string GameUtil::ConvertNumberToShort(const BigInt& value) {
    // Negative values also take this branch, so they are never shortened.
    if (value < BigInt(100000)) return Format::Apply("{0:n0}", value);
    BigInt lead = value / 1000;
    size_t i = 0;
    // Each further division moves one suffix on: 1050000 starts with lead 1050, then gets lead 1
    // and i = 1, which is "M".
    while (lead >= BigInt(1000)) {
        lead /= 1000;
        ++i;
    }
    std::string full = value.ToString();
    std::string leadText = lead.ToString();
    // The two digits after the lead are the decimals, so nothing rounds up: 999999 gives
    // "999.99K". At least three digits follow the lead, so both exist. For 1050000 they are "05",
    // hence "1.05M".
    std::string two = full.substr(leadText.size(), 2);
    std::string out = leadText;
    if (two != "00") {
        out += '.';
        out += two[0];
        if (two[1] != '0') out += two[1];
    }
    out += NumberCode[i < NumberCode.size() ? i : NumberCode.size() - 1];
    return out;
}

// `isSecond` counts only from an hour up to a day, and only with `multi`. Without `multi` the
// remainder is cut off, so 119 gives "1m".
std::string GameUtil::ConvertTimeToSymbol(int time, bool multi, bool isSecond) {
    if (time < 60) return Format::Apply("{0}s", time);
    if (time < 3600) {
        if (!multi) return Format::Apply("{0}m", time / 60);
        int seconds = time % 60;
        return seconds == 0 ? Format::Apply("{0}m", time / 60)
                            : Format::Apply("{0}m {1}s", time / 60, seconds);
    }
    if (time < 86400) {
        int hours = time / 3600;
        if (!multi) return Format::Apply("{0}h", hours);
        int minutes = time / 60 % 60;
        int seconds = time % 60;
        std::string out = std::to_string(hours) + "h";
        if (minutes != 0) out += " " + std::to_string(minutes) + "m";
        if (isSecond && seconds != 0) {
            // Keeps the minutes in place between hours and seconds: 7205 gives "2h 0m 5s".
            if (minutes == 0) out += " 0m";
            out += " " + std::to_string(seconds) + "s";
        }
        return out;
    }
    if (!multi) return Format::Apply("{0}d", time / 86400);
    // The hours stay even at zero: 86400 gives "1d 0h".
    return Format::Apply("{0}d {1}h", time / 86400, time / 3600 % 24);
}

std::string GameUtil::ConvertRemainTime(int64_t time) {
    // 3599 gives "59:59" and 3600 gives "01:00:00"; hours do not wrap at a day, so 90000 gives
    // "25:00:00".
    if (time < 3600) return Format::Apply("{0:00}:{1:00}", time / 60, time % 60);
    return Format::Apply("{0:00}:{1:00}:{2:00}", time / 3600, time / 60 % 60, time % 60);
}

// An empty function brings the device clock back.
void GameUtil::SetGameClock(std::function<DateTime()> clock) {
    GameClock() = std::move(clock);
}

DateTime GameUtil::GetDeviceNow() {
    auto now = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    // to_time_t may round; take the sub-second part relative to the whole second it chose.
    auto fraction = now - std::chrono::system_clock::from_time_t(t);
    auto fractionTicks = std::chrono::duration_cast<std::chrono::nanoseconds>(fraction).count() / 100;
    // If the conversion rounded up by 0.3 s, the fraction is -3,000,000 ticks; stepping back a
    // second turns it into 7,000,000.
    if (fractionTicks < 0) {
        --t;
        fractionTicks += DateTime::TicksPerSecond;
    }
    std::tm local{};
    localtime_r(&t, &local);
    // tm_sec can be 60 in a leap second, which FromCivil would reject, so it is held at 59.
    auto date = DateTime::FromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                    local.tm_min, local.tm_sec > 59 ? 59 : local.tm_sec);
    return DateTime{(date ? date->ticks : 0) + fractionTicks};
}

// Seconds count from 0001-01-01, not from the Unix epoch.
int64_t GameUtil::GetOriginNowTimeSec(bool ticks) {
    DateTime now = GameClock() ? GameClock()() : GetDeviceNow();
    return ticks ? now.ticks : GetConvertDateTimeSec(now);
}

int64_t GameUtil::GetOriginNextDayTimeSec(bool ticks) {
    DateTime now = GameClock() ? GameClock()() : GetDeviceNow();
    // Exactly at midnight this is the following midnight, a full day ahead.
    DateTime next{now.Date().ticks + DateTime::TicksPerDay};
    return ticks ? next.ticks : GetConvertDateTimeSec(next);
}

ColorRGBA GameUtil::ConvertColorHexToRGB(std::string_view code, bool symbol) {
    // With `symbol` false, a code that already starts with "#" gets a second one, fails the digit
    // check and reads white.
    std::string text = symbol ? std::string(code) : "#" + std::string(code);
    std::string_view hex = text;
    bool ok = !hex.empty() && hex[0] == '#';
    if (ok) hex.remove_prefix(1);
    ok = ok && (hex.size() == 3 || hex.size() == 4 || hex.size() == 6 || hex.size() == 8);
    for (char c : hex) ok = ok && HexDigit(c) >= 0;
    if (!ok) {
        engine::LogErrorOnce("color:" + text, "Not a colour code: \"" + text + "\"; white is used");
        return ColorRGBA{};
    }
    bool shortForm = hex.size() <= 4;
    // Multiplying by 17 doubles a single digit: "8" becomes 136, the same as "88". Runs only after
    // the checks above, so HexDigit cannot return -1 here.
    auto channel = [&](size_t k) {
        int v = shortForm ? HexDigit(hex[k]) * 17 : HexDigit(hex[2 * k]) * 16 + HexDigit(hex[2 * k + 1]);
        return static_cast<float>(v) / 255.0f;
    };
    size_t count = shortForm ? hex.size() : hex.size() / 2;
    return ColorRGBA{channel(0), channel(1), channel(2), count == 4 ? channel(3) : 1.0f};
}

void GameUtil::StartTextNumberAni(engine::Text* label, int start, int end, float time) {
    if (!label) return;
    // The getter returns the fixed `start`, so the label's current text plays no part in the
    // count.
    engine::Tween::ToInt(
        label, [start] { return start; }, [label](int v) { label->SetText(std::to_string(v)); }, end, time)
        .From(static_cast<float>(start))
        .SetEase(engine::Ease::OutQuad);
}

bool GameUtil::StartSkeletonAnimation(engine::SkeletonAnimation& skeleton, int index, std::string_view name,
                                      bool loop, std::optional<int> weaponIdx) {
    // The weapon is attached after the return to the setup pose, so that the reset cannot undo it.
    skeleton.ClearTracks();
    skeleton.SetToSetupPose();
    SetWeaponAttachment(skeleton, weaponIdx);
    return skeleton.SetAnimation(index, name, loop);
}

void GameUtil::SetWeaponAttachment(engine::SkeletonAnimation& skeleton, std::optional<int> weaponIdx) {
    if (!skeleton.HasSlot(kWeaponSlot)) return;
    skeleton.SetAttachment(kWeaponSlot,
                           weaponIdx ? "weapon_" + std::to_string(*weaponIdx) : std::string(kWeaponSlot));
}
