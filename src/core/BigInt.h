#pragma once

#include <gmpxx.h>

#include <compare>
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

// An arbitrary-precision signed integer: goods amounts, prices and table cells that outgrow 64 bits.
// Division truncates toward zero; conversions to fixed-width integers saturate instead of wrapping.
class BigInt {
  public:
    BigInt() = default;
    // Implicit: amounts mix freely with plain integers.
    template <std::integral T>
    requires(!std::same_as<T, bool>) BigInt(T value)
        : v_(std::is_signed_v<T> ? FromInt64(static_cast<int64_t>(value))
                                 : FromUInt64(static_cast<uint64_t>(value))) {}

    // Decimal digits with an optional sign and optional surrounding white space; nothing else.
    static std::optional<BigInt> Parse(std::string_view text);

    std::string ToString() const;
    int32_t ToInt32() const;  // clamped to the int32 range
    int64_t ToInt64() const;  // clamped to the int64 range
    int Sign() const;         // -1, 0 or 1

    BigInt& operator+=(const BigInt& o);
    BigInt& operator-=(const BigInt& o);
    BigInt& operator*=(const BigInt& o);
    BigInt& operator/=(const BigInt& o);  // a zero divisor leaves the value unchanged
    BigInt& operator%=(const BigInt& o);  // a zero divisor leaves the value unchanged
    BigInt operator-() const;

    friend BigInt operator+(BigInt a, const BigInt& b) { return a += b; }
    friend BigInt operator-(BigInt a, const BigInt& b) { return a -= b; }
    friend BigInt operator*(BigInt a, const BigInt& b) { return a *= b; }
    friend BigInt operator/(BigInt a, const BigInt& b) { return a /= b; }
    friend BigInt operator%(BigInt a, const BigInt& b) { return a %= b; }
    friend bool operator==(const BigInt& a, const BigInt& b) { return cmp(a.v_, b.v_) == 0; }
    friend std::strong_ordering operator<=>(const BigInt& a, const BigInt& b) {
        int c = cmp(a.v_, b.v_);
        return c < 0 ? std::strong_ordering::less
                     : (c > 0 ? std::strong_ordering::greater : std::strong_ordering::equal);
    }

  private:
    static mpz_class FromInt64(int64_t value);
    static mpz_class FromUInt64(uint64_t value);
    mpz_class v_;
};
