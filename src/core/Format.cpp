/*
 * Fills placeholders such as "{0:N2}" in a text from a list of typed arguments. ApplyList scans
 * the text and hands each argument with its format part to FormatValue, which writes it plainly or
 * has NumberParts reduce it to a sign, integer digits and fraction digits and then lays those out.
 * Floating-point digits come from RoundDecimal when a format is given and from Shortest when none
 * is. A placeholder that cannot be filled stays in the result as written, and the whole text is
 * reported after the scan.
 */
#include "core/Format.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/Log.h"

namespace {

// Exact decimal digits of |v| rounded half away from zero to `decimals` places: integer part and fraction.
void RoundDecimal(double v, int decimals, std::string& intPart, std::string& fracPart) {
    // The sign is left to the caller; rounding the magnitude up is what moves negative values away
    // from zero too.
    double mag = std::fabs(v);
    // A generous tail of exact digits decides the rounding; to_chars would round half to even.
    char buf[512];
    // The largest double has 309 integer digits. With the dot and at most 99 + 20 fraction digits
    // that makes 429 characters, so the buffer suffices as long as ParseCount limits the places to
    // two digits.
    auto res = std::to_chars(buf, buf + sizeof(buf), mag, std::chars_format::fixed, decimals + 20);
    std::string digits(buf, res.ptr);
    size_t dot = digits.find('.');
    std::string whole = digits.substr(0, dot);
    std::string frac = dot == std::string::npos ? std::string() : digits.substr(dot + 1);
    // Keeps one digit past the wanted places, and that digit alone decides. For two places 0.125
    // leaves "125" and rounds up to 0.13, while 2.675, stored as slightly less, leaves "674" and
    // becomes 2.67.
    frac.resize(static_cast<size_t>(decimals) + 1, '0');
    bool up = frac[static_cast<size_t>(decimals)] >= '5';
    frac.resize(static_cast<size_t>(decimals));
    std::string all = whole + frac;
    if (up) {
        int i = static_cast<int>(all.size()) - 1;
        for (; i >= 0; --i) {
            if (all[static_cast<size_t>(i)] == '9') {
                all[static_cast<size_t>(i)] = '0';
            } else {
                ++all[static_cast<size_t>(i)];
                break;
            }
        }
        // The carry ran past the first digit, so the number grows by one: 9.99 to one place goes
        // from "99" to "00" to "100", which is split below into "10" and "0".
        if (i < 0) all.insert(all.begin(), '1');
    }
    intPart = all.substr(0, all.size() - static_cast<size_t>(decimals));
    fracPart = all.substr(all.size() - static_cast<size_t>(decimals));
}

std::string Group(const std::string& digits) {
    std::string out;
    int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        // A comma goes in wherever the digits still to come are a multiple of three: in 1234567
        // that is before the 2 and the 5. A sign in the input would be counted as a digit, so
        // callers pass bare digits.
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += digits[static_cast<size_t>(i)];
    }
    return out;
}

bool AllZero(const std::string& digits) {
    for (char c : digits)
        if (c != '0') return false;
    return true;
}

// Sign, integer digits and fraction digits of a numeric argument, rounded to `decimals`.
bool NumberParts(const FormatArg& arg, int decimals, bool& negative, std::string& intPart,
                 std::string& frac) {
    const auto& v = arg.Value();
    if (auto* i = std::get_if<int64_t>(&v)) {
        negative = *i < 0;
        // Unsigned subtraction gives the right magnitude even for the smallest int64, which cannot
        // be negated as a signed value.
        uint64_t m = negative ? 0 - static_cast<uint64_t>(*i) : static_cast<uint64_t>(*i);
        intPart = std::to_string(m);
        frac.assign(static_cast<size_t>(decimals), '0');
        return true;
    }
    if (auto* b = std::get_if<BigInt>(&v)) {
        negative = b->Sign() < 0;
        intPart = negative ? (-*b).ToString() : b->ToString();
        frac.assign(static_cast<size_t>(decimals), '0');
        return true;
    }
    double d = 0;
    if (auto* f = std::get_if<float>(&v))
        d = *f;
    else if (auto* dd = std::get_if<double>(&v))
        d = *dd;
    else
        return false;
    // Infinity and NaN have no digits to lay out, so they fail with a numeric format; without one,
    // Shortest writes them as words.
    if (!std::isfinite(d)) return false;
    negative = std::signbit(d);
    RoundDecimal(d, decimals, intPart, frac);
    // "-0" is written "0" once rounding has removed every digit.
    if (AllZero(intPart) && AllZero(frac)) negative = false;
    return true;
}

// Shortest round-trip digits laid out the way .NET writes a float or double: fixed notation for moderate
// exponents, otherwise "1.5E+20" / "1E-05".
template <class T>
std::string Shortest(T value, int maxFixedExponent) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // Catches negative zero as well, which would otherwise come out with a sign.
    if (value == 0) return "0";
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof(buf), value, std::chars_format::scientific);
    std::string sci(buf, res.ptr);  // "-1.2345e+20"
    bool negative = sci[0] == '-';
    if (negative) sci.erase(0, 1);
    size_t e = sci.find('e');
    int exponent = std::atoi(sci.c_str() + e + 1);
    std::string digits;
    for (size_t k = 0; k < e; ++k)
        if (sci[k] != '.') digits += sci[k];
    std::string out = negative ? "-" : "";
    if (exponent >= maxFixedExponent || exponent < -5) {
        out += digits.substr(0, 1);
        if (digits.size() > 1) out += "." + digits.substr(1);
        std::string ex = std::to_string(exponent < 0 ? -exponent : exponent);
        // Pads the exponent to two digits: the float 1.5e7 reads "1.5E+07".
        if (ex.size() < 2) ex.insert(0, "0");
        out += (exponent < 0 ? "E-" : "E+") + ex;
    } else if (exponent < 0) {
        out += "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    } else {
        // The exponent tells how many digits stand before the dot. 1234.5 has digits "12345" and
        // exponent 3, so four go in front; 100 has the single digit "1" and exponent 2, so two
        // zeros are added.
        auto whole = static_cast<size_t>(exponent) + 1;
        if (digits.size() <= whole) {
            out += digits + std::string(whole - digits.size(), '0');
        } else {
            out += digits.substr(0, whole) + "." + digits.substr(whole);
        }
    }
    return out;
}

std::string Plain(const FormatArg& arg) {
    const auto& v = arg.Value();
    if (auto* i = std::get_if<int64_t>(&v)) return std::to_string(*i);
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    if (auto* b = std::get_if<BigInt>(&v)) return b->ToString();
    // Formatted as a float and not widened first, so 0.1f reads "0.1" instead of the long tail of
    // its double value.
    if (auto* f = std::get_if<float>(&v)) return Shortest(*f, 7);
    return Shortest(std::get<double>(v), 15);
}

// Reads the number after a format letter. Empty text selects the fallback, and more than two
// characters are refused, which caps the count at 99.
bool ParseCount(std::string_view s, int& out, int fallback) {
    if (s.empty()) {
        out = fallback;
        return true;
    }
    if (s.size() > 2) return false;
    out = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        out = out * 10 + (c - '0');
    }
    return true;
}

}  // namespace

bool Format::FormatValue(const FormatArg& arg, std::string_view formatPart, std::string& out) {
    // Text ignores its format part, so "{0:N2}" with a string argument yields the string
    // unchanged.
    if (std::holds_alternative<std::string>(arg.Value()) || formatPart.empty()) {
        out = Plain(arg);
        return true;
    }
    char kind = formatPart[0];
    bool negative = false;
    std::string intPart, frac;
    if (kind == 'n' || kind == 'N' || kind == 'f' || kind == 'F') {
        int decimals = 0;
        // Without a count two places are used: "N" turns 1234.5 into "1,234.50", and "F" gives
        // "1234.50".
        if (!ParseCount(formatPart.substr(1), decimals, 2)) return false;
        if (!NumberParts(arg, decimals, negative, intPart, frac)) return false;
        out = negative ? "-" : "";
        out += (kind == 'n' || kind == 'N') ? Group(intPart) : intPart;
        if (decimals > 0) out += "." + frac;
        return true;
    }
    int minDigits = 0;
    // This format refuses floating-point arguments, whereas the run of zeros handled below accepts
    // them and rounds to a whole number.
    if (kind == 'd' || kind == 'D') {
        if (!std::holds_alternative<int64_t>(arg.Value()) && !std::holds_alternative<BigInt>(arg.Value()))
            return false;
        if (!ParseCount(formatPart.substr(1), minDigits, 0)) return false;
    } else {
        for (char c : formatPart)
            if (c != '0') return false;
        // The length of the run is the minimum number of digits: "000" writes 7 as "007" and 7.5
        // as "008".
        minDigits = static_cast<int>(formatPart.size());
    }
    if (!NumberParts(arg, 0, negative, intPart, frac)) return false;
    // Zeros are added before the sign, so -7 with "D3" becomes "-007". Longer numbers are not cut.
    if (static_cast<int>(intPart.size()) < minDigits)
        intPart.insert(0, static_cast<size_t>(minDigits) - intPart.size(), '0');
    if (AllZero(intPart)) negative = false;
    out = (negative ? "-" : "") + intPart;
    return true;
}

std::string Format::ApplyList(std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(format.size() + 16);
    bool malformed = false;
    size_t i = 0;
    while (i < format.size()) {
        char c = format[i];
        if (c == '}') {
            // "}}" is one brace; a lone one is kept as it is.
            if (i + 1 < format.size() && format[i + 1] == '}')
                ++i;
            else
                malformed = true;
            out += '}';
            ++i;
            continue;
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        size_t close = format.find('}', i + 1);
        size_t reopen = format.find('{', i + 1);
        // With no closing brace, or another opening one before it, this brace is plain text.
        // Stepping over it alone lets the scan go on, so in "{a {0}" the second placeholder is
        // still filled.
        if (close == std::string_view::npos || (reopen != std::string_view::npos && reopen < close)) {
            malformed = true;
            out += '{';
            ++i;
            continue;
        }
        std::string_view body = format.substr(i + 1, close - i - 1);
        std::string_view indexText = body.substr(0, body.find(':'));
        // Equal lengths mean that there was no colon. "{0:N1}" splits into "0" and "N1", while
        // "{0:}" gives an empty format and acts like "{0}".
        std::string_view formatPart = indexText.size() < body.size() ? body.substr(indexText.size() + 1) : "";
        size_t index = 0;
        auto [end, ec] = std::from_chars(indexText.data(), indexText.data() + indexText.size(), index);
        std::string value;
        // The index must be digits through to its end, so "{1x}", "{ 1}" and "{-1}" are refused.
        // The range test has to stand before FormatValue, since args[index] is read in that call.
        if (indexText.empty() || ec != std::errc() || end != indexText.data() + indexText.size() ||
            index >= args.size() || !FormatValue(args[index], formatPart, value)) {
            malformed = true;
            out.append(format.substr(i, close - i + 1));
        } else {
            out += value;
        }
        i = close + 1;
    }
    if (malformed) {
        std::string text(format);
        // The text is part of the key, which keeps reports about different texts apart.
        engine::LogErrorOnce("format:" + text, "Format text cannot be filled as written: \"" + text +
                                                   "\" with " + std::to_string(args.size()) + " argument(s)");
    }
    return out;
}
