/*
 * Converts four calendar moments, from year 1 to the last second of 9999, between WallTime and the
 * core DateTime in both directions and expects them to agree to the second.
 */
#include <gtest/gtest.h>

#include "core/GameUtil.h"
#include "profile/WallTime.h"

namespace {

TEST(WallTimeTest, ConvertsExactlyToAndFromTheCoreDate) {
    const WallTime::Civil cases[] = {
        {1, 1, 1, 0, 0, 0}, {2024, 2, 29, 23, 59, 59}, {2026, 12, 18, 2, 55, 24}, {9999, 12, 31, 23, 59, 59}};
    for (const auto& c : cases) {
        SCOPED_TRACE(WallTime::FromCivil(c)->ToText());
        const WallTime wall = *WallTime::FromCivil(c);
        const DateTime core = *DateTime::FromCivil(c.year, c.month, c.day, c.hour, c.minute, c.second);
        EXPECT_EQ(wall.ToDateTime(), core);
        EXPECT_EQ(WallTime::FromDateTime(core), wall);
        // One tick short of the next second is the largest possible remainder, so any rounding up
        // would show.
        EXPECT_EQ(WallTime::FromDateTime(DateTime{core.ticks + DateTime::TicksPerSecond - 1}), wall)
            << "a fraction of a second is dropped";
        EXPECT_EQ(GameUtil::GetConvertDateTimeSec(core), wall.Seconds());
    }
}

}  // namespace
