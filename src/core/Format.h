#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "core/BigInt.h"

// One argument of a format text: an integer, a decimal, a text or a big integer.
class FormatArg {
  public:
    template <std::integral T>
    requires(!std::same_as<T, bool>) FormatArg(T v)
        : value_(static_cast<int64_t>(v)) {}  // NOLINT: implicit by design
    FormatArg(float v) : value_(v) {}
    FormatArg(double v) : value_(v) {}
    FormatArg(const char* v) : value_(std::string(v)) {}
    FormatArg(std::string_view v) : value_(std::string(v)) {}
    FormatArg(const std::string& v) : value_(v) {}
    FormatArg(const BigInt& v) : value_(v) {}

    const std::variant<int64_t, float, double, std::string, BigInt>& Value() const { return value_; }

  private:
    std::variant<int64_t, float, double, std::string, BigInt> value_;
};

// Fills .NET-style format texts such as "Stage {0}", "{0:n0}", "{0:00}:{1:00}" with invariant-culture
// numbers. The texts come from design data and localization, so the formatter never fails: a placeholder it
// cannot fill (bad index, unknown format, missing argument) stays as written, a lone brace is literal, and
// each malformed text is logged once.
//
// Formats: none (plain), "n"/"N" with optional decimals (grouped with ","), "d"/"D" with optional minimum
// digits, "f"/"F" with optional decimals, and zero patterns such as "00" or "0000" (minimum digits).
// Decimals round half away from zero. Texts ignore the format part.
class Format {
  public:
    template <class... Args>
    static std::string Apply(std::string_view format, const Args&... args) {
        const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
        return ApplyList(format, std::span<const FormatArg>(list.data(), list.size()));
    }
    static std::string ApplyList(std::string_view format, std::span<const FormatArg> args);

    // One value with a format part ("n0", "00", ...); false when the format part is not understood.
    static bool FormatValue(const FormatArg& arg, std::string_view formatPart, std::string& out);
};
