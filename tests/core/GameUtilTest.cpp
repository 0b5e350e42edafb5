/*
 * Compares GameUtil's formatting, date, shuffle, vector and colour helpers with fixed expected
 * results. Two tests touch state shared by the process: the game clock, which is set back to null
 * after use, and the random generator, which is seeded first so that runs repeat. Rejected colour
 * codes are counted through LogCapture, which has to exist before they are converted.
 */
#include <gtest/gtest.h>

#include <map>

#include "core/GameUtil.h"
#include "core/LogCapture.h"

namespace {

TEST(GameUtil, ShortAmounts) {
    // Small amounts are written out with separators; from 100,000 they take a suffix and at most
    // two decimals, cut rather than rounded: 123456 gives 123.45K. Trailing zeros go, so 100004 is
    // plain 100K. The negative row keeps all its digits.
    const std::vector<std::pair<int64_t, const char*>> cases = {
        {99999, "99,999"},   {-120000, "-120,000"}, {100000, "100K"},     {120500, "120.5K"},
        {123456, "123.45K"}, {100400, "100.4K"},    {100040, "100.04K"},  {100004, "100K"},
        {1000000, "1M"},     {1050000, "1.05M"},    {12345678, "12.34M"}, {999999999, "999.99M"},
        {1000000000, "1B"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(GameUtil::ConvertNumberToShort(BigInt(value)), text) << value;
    // Past the last suffix the leading group keeps growing under "dd".
    EXPECT_EQ(GameUtil::ConvertNumberToShort(BigInt::Parse("1" + std::string(27, '0')).value()), "1dd");
    EXPECT_EQ(GameUtil::ConvertNumberToShort(BigInt::Parse("1" + std::string(24, '0')).value()), "1dd");
}

TEST(GameUtil, DurationsWithUnitLetters) {
    struct Case {
        int time;
        bool multi, isSecond;
        const char* text;
    };
    // Without multi just the largest unit is shown, rounded down: 86399 s is 23h. With it,
    // isSecond decides whether seconds appear next to hours: 7205 gives 2h or 2h 0m 5s, where the
    // zero minutes keep their place.
    const std::vector<Case> cases = {
        {45, false, false, "45s"},      {-5, true, true, "-5s"},       {150, false, false, "2m"},
        {150, true, false, "2m 30s"},   {120, true, true, "2m"},       {86399, false, false, "23h"},
        {7380, true, false, "2h 3m"},   {7205, true, false, "2h"},     {7205, true, true, "2h 0m 5s"},
        {7385, true, true, "2h 3m 5s"}, {7200, true, true, "2h"},      {86400, false, false, "1d"},
        {86400, true, true, "1d 0h"},   {90000, true, false, "1d 1h"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GameUtil::ConvertTimeToSymbol(c.time, c.multi, c.isSecond), c.text)
            << c.time << " " << c.multi << c.isSecond;
}

TEST(GameUtil, Countdowns) {
    // Hours appear once there is a full one and do not roll over into days: 3725 = 1 x 3600 + 2 x
    // 60 + 5, and 360000 s is 100 hours.
    EXPECT_EQ(GameUtil::ConvertRemainTime(125), "02:05");
    EXPECT_EQ(GameUtil::ConvertRemainTime(3599), "59:59");
    EXPECT_EQ(GameUtil::ConvertRemainTime(3725), "01:02:05");
    EXPECT_EQ(GameUtil::ConvertRemainTime(int64_t{360000}), "100:00:00");
}

TEST(GameUtil, DatesCountTicksFromYearOne) {
    EXPECT_EQ(DateTime::FromCivil(1, 1, 1)->ticks, 0);
    // 1970-01-01 is 719162 days after 0001-01-01.
    EXPECT_EQ(DateTime::FromCivil(1970, 1, 1)->ticks, 719162LL * DateTime::TicksPerDay);
    // An impossible date comes back empty. 1900 divides by 100 but not by 400, so it has no leap
    // day; 2000 has one.
    EXPECT_FALSE(DateTime::FromCivil(2023, 2, 29));
    EXPECT_FALSE(DateTime::FromCivil(1900, 2, 29));
    EXPECT_TRUE(DateTime::FromCivil(2000, 2, 29));
    for (auto [y, m, d] : {std::tuple{2024, 2, 29}, {2024, 12, 31}, {1600, 3, 1}, {9999, 12, 31}}) {
        auto c = DateTime::FromCivil(y, m, d, 18, 30, 5)->ToCivil();
        EXPECT_EQ(std::tuple(c.year, c.month, c.day, c.hour, c.minute, c.second),
                  std::tuple(y, m, d, 18, 30, 5));
    }
}

TEST(GameUtil, GameClockInSecondsAndNextMidnight) {
    DateTime now = *DateTime::FromCivil(2024, 12, 31, 23, 59, 30);
    // The captured value freezes the clock, so calls made one after another agree. True asks for
    // ticks, false for whole seconds.
    GameUtil::SetGameClock([now] { return now; });
    EXPECT_EQ(GameUtil::GetOriginNowTimeSec(true), now.ticks);
    EXPECT_EQ(GameUtil::GetOriginNowTimeSec(false), now.ticks / DateTime::TicksPerSecond);
    EXPECT_EQ(GameUtil::GetOriginNextDayTimeSec(true), DateTime::FromCivil(2025, 1, 1)->ticks);
    EXPECT_EQ(GameUtil::GetOriginNextDayTimeSec(false) - GameUtil::GetOriginNowTimeSec(false), 30);
    GameUtil::SetGameClock(nullptr);
    // The device clock is a real, present-day local time.
    EXPECT_GT(GameUtil::GetDeviceNow(), *DateTime::FromCivil(2020, 1, 1));
}

TEST(GameUtil, ShuffleCanKeepAnyOrder) {
    // A cyclic-only shuffle would never leave an element in place.
    engine::Random::Seed(7);
    std::map<std::vector<int>, int> seen;
    for (int i = 0; i < 600; ++i) {
        // A fresh list starts each shuffle from the same order. Three elements have 3! = 6 orders,
        // about 100 hits each in 600 rounds; a cyclic-only shuffle could reach just two.
        std::vector<int> list = {0, 1, 2};
        seen[GameUtil::ShuffleList(list)]++;
    }
    EXPECT_EQ(seen.size(), 6u);
    std::vector<int> one = {5};
    EXPECT_EQ(GameUtil::ShuffleList(one), std::vector<int>{5});
}

struct V2 {
    float x, y;
};
struct V3 {
    float x, y, z;
};

TEST(GameUtil, VectorHelpers) {
    V2 d = GameUtil::GetDir(V2{1, 1}, V2{4, 5});
    EXPECT_FLOAT_EQ(d.x, 3);
    EXPECT_FLOAT_EQ(d.y, 4);
    V2 n = GameUtil::GetDirNor(V2{1, 1}, V2{4, 5});
    EXPECT_FLOAT_EQ(n.x, 0.6f);
    EXPECT_FLOAT_EQ(n.y, 0.8f);
    // Equal points have no direction: the result is the zero vector, not a division by zero
    // length.
    V2 zero = GameUtil::GetDirNor(V2{2, 2}, V2{2, 2});
    EXPECT_EQ(zero.x, 0);
    EXPECT_EQ(zero.y, 0);
    EXPECT_DOUBLE_EQ(GameUtil::GetDis(V2{1, 1}, V2{4, 5}), 5.0);
    // Depth is ignored, and the angle is signed: (1, 1) to (0, 0) points along (-1, -1), which is
    // -135 degrees.
    EXPECT_NEAR(GameUtil::GetAngle(V3{0, 0, 9}, V3{0, 2, -3}), 90.0f, 1e-4);
    EXPECT_NEAR(GameUtil::GetAngle(V3{1, 1, 0}, V3{0, 0, 0}), -135.0f, 1e-4);
}

TEST(GameUtil, ColourCodes) {
    auto c = GameUtil::ConvertColorHexToRGB("#21263A", true);
    EXPECT_FLOAT_EQ(c.r, 0x21 / 255.0f);
    EXPECT_FLOAT_EQ(c.g, 0x26 / 255.0f);
    EXPECT_FLOAT_EQ(c.b, 0x3A / 255.0f);
    EXPECT_FLOAT_EQ(c.a, 1.0f);
    // The flag says whether a leading "#" is expected. A fourth pair of digits is the alpha;
    // without one it is 1.
    EXPECT_EQ(GameUtil::ConvertColorHexToRGB("FF8A0080", false),
              (ColorRGBA{1.0f, 0x8A / 255.0f, 0.0f, 0x80 / 255.0f}));
    EXPECT_EQ(GameUtil::ConvertColorHexToRGB("#F00", true), (ColorRGBA{1, 0, 0, 1}));
    LogCapture log;
    EXPECT_EQ(GameUtil::ConvertColorHexToRGB("21263A", true), ColorRGBA{});  // no "#": white
    EXPECT_EQ(GameUtil::ConvertColorHexToRGB("#GG0000", true), ColorRGBA{});
    EXPECT_EQ(log.Count("Not a colour code"), 2);
}

}  // namespace
