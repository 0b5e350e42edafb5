/*
 * Implements the big integer on top of GMP's mpz_class. Built-in integers enter as two 32-bit
 * halves and leave the same way, text passes a strict digit check before GMP sees it, and
 * narrowing clamps at the limits. ToInt32 builds on ToInt64, which in turn uses the class's own
 * constructor and comparisons.
 */
#include "core/BigInt.h"

#include <limits>

namespace {

bool IsBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

}  // namespace

mpz_class BigInt::FromUInt64(uint64_t value) {
    // mpz has no portable 64-bit setter; go through two 32-bit halves.
    mpz_class result = static_cast<unsigned long>(value >> 32);
    result <<= 32;
    result += static_cast<unsigned long>(value & 0xffffffffu);
    return result;
}

// The magnitude is taken in unsigned arithmetic because the smallest int64 has no positive
// counterpart: for -2^63 the subtraction yields 2^63, which GMP then negates.
mpz_class BigInt::FromInt64(int64_t value) {
    bool negative = value < 0;
    mpz_class result = FromUInt64(negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value));
    return negative ? mpz_class(-result) : result;
}

std::optional<BigInt> BigInt::Parse(std::string_view text) {
    size_t b = 0, e = text.size();
    while (b < e && IsBlank(text[b])) ++b;
    while (e > b && IsBlank(text[e - 1])) --e;
    std::string_view body = text.substr(b, e - b);
    bool negative = false;
    if (!body.empty() && (body[0] == '+' || body[0] == '-')) {
        negative = body[0] == '-';
        body.remove_prefix(1);
    }
    // Turns away empty or blank text and a lone sign.
    if (body.empty()) return std::nullopt;
    // GMP skips white space inside a number, so "1 2" would be read as 12 without this check. It
    // also rejects a second sign, as in "+-5".
    for (char c : body)
        if (c < '0' || c > '9') return std::nullopt;
    BigInt result;
    result.v_.set_str(std::string(body), 10);
    if (negative) result.v_ = -result.v_;
    return result;
}

std::string BigInt::ToString() const {
    return v_.get_str(10);
}

int32_t BigInt::ToInt32() const {
    // Clamping to 64 bits first loses nothing, since a value that far out is beyond the int32
    // range as well.
    int64_t wide = ToInt64();
    if (wide > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (wide < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(wide);
}

int64_t BigInt::ToInt64() const {
    static const BigInt kMax(std::numeric_limits<int64_t>::max());
    static const BigInt kMin(std::numeric_limits<int64_t>::min());
    // After these two tests the magnitude is below 2^63, so it fits the halves below and can be
    // negated as int64.
    if (*this >= kMax) return std::numeric_limits<int64_t>::max();
    if (*this <= kMin) return std::numeric_limits<int64_t>::min();
    mpz_class magnitude = abs(v_);
    mpz_class high = magnitude >> 32;
    // Each half is below 2^32, which get_ui can return even where unsigned long has 32 bits.
    mpz_class low = magnitude - (high << 32);
    uint64_t m = (static_cast<uint64_t>(high.get_ui()) << 32) | low.get_ui();
    return v_ < 0 ? -static_cast<int64_t>(m) : static_cast<int64_t>(m);
}

int BigInt::Sign() const {
    return sgn(v_);
}

BigInt& BigInt::operator+=(const BigInt& o) {
    v_ += o.v_;
    return *this;
}
BigInt& BigInt::operator-=(const BigInt& o) {
    v_ -= o.v_;
    return *this;
}
BigInt& BigInt::operator*=(const BigInt& o) {
    v_ *= o.v_;
    return *this;
}
BigInt& BigInt::operator/=(const BigInt& o) {
    if (sgn(o.v_) != 0) v_ /= o.v_;  // mpz_class division truncates toward zero
    return *this;
}
BigInt& BigInt::operator%=(const BigInt& o) {
    // The remainder takes the sign of the dividend: -7 % 3 is -1.
    if (sgn(o.v_) != 0) v_ %= o.v_;
    return *this;
}
BigInt BigInt::operator-() const {
    BigInt r;
    r.v_ = -v_;
    return r;
}
