/*
 * Pins down which texts BigInt parses, how it divides, and how it narrows at the edges of the
 * fixed-width types.
 */
#include <gtest/gtest.h>

#include <limits>

#include "core/BigInt.h"

namespace {

TEST(BigInt, ParsesSignedDigitsOnly) {
    EXPECT_EQ(BigInt::Parse(" 12 ")->ToString(), "12");
    EXPECT_EQ(BigInt::Parse("+7")->ToString(), "7");
    EXPECT_EQ(BigInt::Parse("-123456789012345678901234567890")->ToString(),
              "-123456789012345678901234567890");
    // Spaces may surround a number but not split it, and "12a" is refused as a whole instead of
    // being read as 12.
    for (const char* bad : {"", " ", "-", "1.5", "1e3", "12a", "+-1", "1 2"})
        EXPECT_FALSE(BigInt::Parse(bad)) << bad;
}

TEST(BigInt, ArithmeticAndNarrowing) {
    BigInt big = *BigInt::Parse("100000000000000000000");
    EXPECT_EQ((big / 1000).ToString(), "100000000000000000");
    EXPECT_EQ((BigInt(-7) / 2).ToInt32(), -3);  // toward zero
    EXPECT_EQ(BigInt(int64_t{-9000000000}).ToInt64(), -9000000000);
    // Narrowing clamps instead of wrapping: 10^20 is beyond even the 64-bit maximum of about 9.2 *
    // 10^18.
    EXPECT_EQ(big.ToInt32(), std::numeric_limits<int32_t>::max());
    EXPECT_EQ((-big).ToInt64(), std::numeric_limits<int64_t>::min());
    // This value has no positive counterpart in 64 bits, so a conversion that negates a 64-bit
    // magnitude would overflow here.
    EXPECT_EQ(BigInt(std::numeric_limits<int64_t>::min()).ToInt64(), std::numeric_limits<int64_t>::min());
    EXPECT_LT(BigInt(-1), BigInt(0));
    // Dividing by zero gives back the dividend.
    EXPECT_EQ(BigInt(5) / 0, BigInt(5));
}

}  // namespace
