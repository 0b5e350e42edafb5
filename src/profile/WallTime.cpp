/*
 * Converts between a count of seconds, calendar fields, ticks and text. The count splits into
 * whole days, which two inverse functions turn into dates and back, and a remainder that gives the
 * clock. Parse breaks the text into tokens, reads them in order through a Cursor and hands the
 * fields to FromCivil, which alone decides whether they form a real date. The arithmetic relies on
 * a count that is not negative, so AddSeconds and FromDateTime clamp their results.
 */
#include "profile/WallTime.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <vector>

#include "core/GameUtil.h"

namespace {

constexpr int64_t kSecondsPerDay = 86400;

// Century years are leap years only when divisible by 400: 2000 is one, 1900 is not.
bool IsLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// The month must be 1 to 12, as it indexes the table; FromCivil checks it before calling.
int DaysInMonth(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Days from 0001-01-01 to y-m-d (after H. Hinnant's days_from_civil, shifted to year 1).
int64_t DaysFromCivil(int64_t y, int m, int d) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day falls at the very end of a year.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // The month term gives the days before a month, counted from March: 0 for March, 31 for April,
    // 61 for May, 306 for January. For 0001-01-01 the shifted year is 0 and doy is 306, so the
    // result is 306 - 719468 + 719162 = 0.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    constexpr int64_t kUnixToYear1 = 719162;  // days from 0001-01-01 to 1970-01-01
    return era * 146097 + doe - 719468 + kUnixToYear1;
}

// Inverse of DaysFromCivil. Day 0 gives z = 306, year 0 of the era and mp = 10, which becomes
// January 1; the final step adds the year back for January and February, giving year 1.
void CivilFromDays(int64_t days, int& y, int& m, int& d) {
    int64_t z = days - 719162 + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Takes the leap days out before dividing by 365. The last term matters on the final day of an
    // era: for doe = 146096 it lowers 146000 to 145999, so the year is 399 and not 400.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

// Splits text into runs of digits and single separator characters; letters form words (AM, PM, T, Z).
struct Token {
    enum Kind { Number, Word, Sep } kind;
    std::string text;
};

std::vector<Token> Tokenize(std::string_view s) {
    std::vector<Token> out;
    size_t i = 0;
    while (i < s.size()) {
        // The character functions need an unsigned value; a negative char would be undefined
        // behaviour.
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (std::isdigit(c)) {
            size_t j = i;
            while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) ++j;
            out.push_back({Token::Number, std::string(s.substr(i, j - i))});
            i = j;
        } else if (std::isalpha(c)) {
            size_t j = i;
            while (j < s.size() && std::isalpha(static_cast<unsigned char>(s[j]))) ++j;
            std::string w(s.substr(i, j - i));
            // Upper case lets "pm" or "t" match the words that the parser asks for.
            for (char& ch : w) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
            out.push_back({Token::Word, w});
            i = j;
        } else {
            out.push_back({Token::Sep, std::string(1, s[i])});
            ++i;
        }
    }
    return out;
}

// The digit limit is a maximum, so "7" passes where two digits are allowed and "007" does not.
// Callers ask for at most nine digits, which keeps std::stoi within int.
bool ToInt(const Token& t, int maxDigits, int& out) {
    if (t.kind != Token::Number || t.text.empty() || static_cast<int>(t.text.size()) > maxDigits)
        return false;
    out = std::stoi(t.text);
    return true;
}

// Walks the tokens once, from front to back. Sep, Word and Num move on only when they match, so
// after a failed attempt the caller can try another form at the same place.
class Cursor {
  public:
    explicit Cursor(std::vector<Token> t) : toks_(std::move(t)) {}
    bool Done() const { return pos_ >= toks_.size(); }
    const Token* Peek() const { return Done() ? nullptr : &toks_[pos_]; }
    bool Sep(char c) {
        if (Done() || toks_[pos_].kind != Token::Sep || toks_[pos_].text[0] != c) return false;
        ++pos_;
        return true;
    }
    bool Word(std::string_view w) {
        if (Done() || toks_[pos_].kind != Token::Word || toks_[pos_].text != w) return false;
        ++pos_;
        return true;
    }
    bool Num(int maxDigits, int& out) {
        if (Done() || !ToInt(toks_[pos_], maxDigits, out)) return false;
        ++pos_;
        return true;
    }
    void SkipBlanks() {
        while (Sep(' ')) {
        }
    }

  private:
    std::vector<Token> toks_;
    size_t pos_ = 0;
};

// "HH:mm[:ss][.fff][ AM|PM]" after the date; leaves c past what it read.
bool ReadClock(Cursor& c, WallTime::Civil& out, bool iso) {
    if (!c.Num(2, out.hour) || !c.Sep(':') || !c.Num(2, out.minute)) return false;
    if (c.Sep(':')) {
        if (!c.Num(2, out.second)) return false;
        // The fraction is read only to get past it: "02:55:24.900" stays at second 24. More than
        // nine digits make the whole text invalid.
        if (c.Sep('.') || c.Sep(',')) {
            int ignored = 0;
            if (!c.Num(9, ignored)) return false;
        }
    }
    if (!iso) {
        c.SkipBlanks();
        bool pm = c.Word("PM");
        bool am = !pm && c.Word("AM");
        if (am || pm) {
            if (out.hour < 1 || out.hour > 12) return false;
            // The remainder maps 12 to 0 before the afternoon is added: 12 AM gives 0, 12 PM gives
            // 12 and 3 PM gives 15. Without a mark the hour is taken as 24-hour time.
            out.hour = out.hour % 12 + (pm ? 12 : 0);
        }
    } else {
        // A zone is ignored: every saved date is naive local time.
        if (!c.Word("Z") && (c.Sep('+') || c.Sep('-'))) {
            int zh = 0, zm = 0;
            if (!c.Num(2, zh)) return false;
            if (c.Sep(':') && !c.Num(2, zm)) return false;
        }
    }
    return true;
}

}  // namespace

std::optional<WallTime> WallTime::FromCivil(const Civil& c) {
    // The month has to be checked before the day, because the day limit is looked up by month.
    if (c.year < 1 || c.year > 9999 || c.month < 1 || c.month > 12) return std::nullopt;
    if (c.day < 1 || c.day > DaysInMonth(c.year, c.month)) return std::nullopt;
    if (c.hour < 0 || c.hour > 23 || c.minute < 0 || c.minute > 59 || c.second < 0 || c.second > 59)
        return std::nullopt;
    int64_t days = DaysFromCivil(c.year, c.month, c.day);
    return WallTime(days * kSecondsPerDay + c.hour * 3600 + c.minute * 60 + c.second);
}

WallTime WallTime::Max() {
    return *FromCivil({9999, 12, 31, 23, 59, 59});
}

WallTime::Civil WallTime::ToCivil() const {
    Civil c;
    // For 90061 seconds the quotient is day 1 and the rest is 3661, which reads as 0001-01-02
    // 01:01:01.
    CivilFromDays(seconds_ / kSecondsPerDay, c.year, c.month, c.day);
    int64_t rest = seconds_ % kSecondsPerDay;
    c.hour = static_cast<int>(rest / 3600);
    c.minute = static_cast<int>(rest / 60 % 60);
    c.second = static_cast<int>(rest % 60);
    return c;
}

WallTime WallTime::AddSeconds(int64_t s) const {
    const int64_t max = Max().seconds_;
    // Compares against max - s because seconds_ + s could overflow before it was tested.
    if (s > 0 && seconds_ > max - s) return Max();
    if (s < 0 && seconds_ < -s) return Min();
    return WallTime(seconds_ + s);
}

std::string WallTime::ToText() const {
    // Month first, as in the slash branch of Parse, so saved text reads back to the same second.
    Civil c = ToCivil();
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", c.month, c.day, c.year, c.hour, c.minute,
                  c.second);
    return buf;
}

std::optional<WallTime> WallTime::Parse(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    if (text.empty() || text.size() > 64) return std::nullopt;
    Cursor cur(Tokenize(text));
    Civil c;
    const Token* first = cur.Peek();
    // Four leading digits select the ISO form, anything else the slash form. There is no fallback
    // from one to the other.
    bool iso = first && first->kind == Token::Number && first->text.size() == 4;
    if (iso) {
        if (!cur.Num(4, c.year) || !cur.Sep('-') || !cur.Num(2, c.month) || !cur.Sep('-') ||
            !cur.Num(2, c.day))
            return std::nullopt;
        if (!cur.Done()) {
            // Here a separator must be followed by a clock, so "2026-12-18T" is refused, while a
            // date alone is accepted.
            if (!cur.Word("T") && !cur.Sep(' ')) return std::nullopt;
            if (!ReadClock(cur, c, true)) return std::nullopt;
        }
    } else {
        if (!cur.Num(2, c.month) || !cur.Sep('/') || !cur.Num(2, c.day) || !cur.Sep('/') ||
            !cur.Num(4, c.year))
            return std::nullopt;
        cur.SkipBlanks();
        if (!cur.Done() && !ReadClock(cur, c, false)) return std::nullopt;
    }
    // Leftover tokens reject the text, so a valid date followed by other words does not pass.
    if (!cur.Done()) return std::nullopt;
    // FromCivil refuses second 60, so it is lowered first.
    if (c.second == 60) c.second = 59;
    return FromCivil(c);
}

WallTime WallTime::FromDateTime(const DateTime& date) {
    int64_t seconds = date.ticks / DateTime::TicksPerSecond;
    // Division rounds toward zero; this step makes it round down. One tick before the origin
    // becomes second -1, which the clamp then raises to 0.
    if (date.ticks % DateTime::TicksPerSecond < 0) --seconds;
    return WallTime(std::clamp<int64_t>(seconds, 0, Max().seconds_));
}

DateTime WallTime::ToDateTime() const {
    return DateTime{seconds_ * DateTime::TicksPerSecond};
}

WallTime WallTime::SystemNow() {
    return FromDateTime(GameUtil::GetDeviceNow());
}
