#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "profile/EquipData.h"
#include "profile/Save_SevenMissionData.h"
#include "profile/SavedRecord.h"
#include "profile/UserSevenMissionData.h"
#include "ProfileTestSupport.h"

namespace {

class SevenMissionTest : public ProfileTest {
  protected:
    UserSevenMissionData& event() { return user().SevenMissionData(); }
    // The game clock moved to `t` the way the one-second tick moves it.
    void ClockTo(WallTime t) {
        now = t;
        user().Save_GameTime();
    }
    // Puts an item of this grade and level into each slot (nullopt: the slot stays empty).
    void Wear(const std::vector<std::pair<int, int>>& gradeLevel) {
        for (size_t slot = 0; slot < gradeLevel.size(); ++slot) {
            auto [grade, level] = gradeLevel[slot];
            if (grade == 0) continue;
            auto item = std::make_shared<EquipData>();
            item->SetData(101 + 100 * static_cast<int>(slot), level, grade, false);
            user().EquipData().SetEquip(static_cast<E_EQUIP_ORDER>(slot), item, false);
        }
    }
    int64_t Value(E_QUEST_TYPE kind) { return event().GetQuestValue(static_cast<int>(kind)); }
};

// Started at 23:50: the first day is that date; the next calendar day is day 2 from 00:05; the end date is
// midnight seven days on, and the event has ended from the first second after it.
TEST_F(SevenMissionTest, DaysFollowTheCalendarDateFromTheFirstDayToTheEnd) {
    ClockTo(At(2027, 5, 3, 23, 50));
    EXPECT_FALSE(event().IsStartSevenMission());
    event().StartSevenMission();
    ASSERT_TRUE(event().IsStartSevenMission());
    EXPECT_EQ(event().GetStartDate(), At(2027, 5, 3));
    EXPECT_EQ(event().GetEndDate(), At(2027, 5, 10));
    struct Case {
        WallTime at;
        int day;
        bool ended;
    };
    const Case cases[] = {
        {At(2027, 5, 3, 23, 59, 59), 1, false}, {At(2027, 5, 4, 0, 5), 2, false},
        {At(2027, 5, 9, 23, 59, 59), 7, false}, {At(2027, 5, 10), 8, false},
        {At(2027, 5, 10, 0, 0, 1), 8, true},    {At(2027, 6, 1), 30, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at.ToText());
        ClockTo(c.at);
        EXPECT_EQ(event().GetMissionLoginCount(), c.day);
        EXPECT_EQ(Value(E_QUEST_TYPE::LOGIN), c.day);
        EXPECT_EQ(event().IsEndSevenMission(), c.ended);
    }
    event().StartSevenMission();
    EXPECT_EQ(event().GetStartDate(), At(2027, 5, 3)) << "the event never starts again";
}

// A first day later than the game clock (a record from another device) reads as day 1.
TEST_F(SevenMissionTest, AFirstDayAheadOfTheClockIsDayOne) {
    ClockTo(At(2027, 5, 1, 12));
    Save_SevenMissionData restored;
    restored.startDate = At(2027, 5, 9);
    SavedRecord::Save(restored);
    event().Load_SevenMissionData();
    ASSERT_EQ(event().GetStartDate(), At(2027, 5, 9));
    EXPECT_EQ(event().GetMissionLoginCount(), 1);
    EXPECT_FALSE(event().IsEndSevenMission());
}

// Each kind reads its own part of the profile; kinds with no meaning read 0.
TEST_F(SevenMissionTest, EachKindReadsItsPartOfTheProfile) {
    ClockTo(At(2027, 5, 3, 9));
    event().StartSevenMission();
    ClockTo(At(2027, 5, 5, 9));
    EXPECT_EQ(Value(E_QUEST_TYPE::EQUIP_ALL_GRADE), 0) << "no slot has held an item";
    user().SetLevel(7);
    user().SetMaxChapter(2);
    user().SkillData().AddSkillData_1_Count(4);
    user().AddGoods(E_GOODS::GOLD, 500);
    user().AddGoods(E_GOODS::GOLD, -200);  // spending never lowers the counter
    user().AddGoods(E_GOODS::GEM, 70);
    user().AddGoods(E_GOODS::ENERGY, 5);
    UserAchieveData& counters = user().AchieveData();
    counters.AddAchieveValue(E_ACHIEVE::MONSTER_KILL, 41, true);
    counters.AddAchieveValue(E_ACHIEVE::BOX_OPEN_NORMAL, 2, true);
    counters.AddAchieveValue(E_ACHIEVE::BOX_OPEN_EPIC, 11, true);
    counters.AddAchieveValue(E_ACHIEVE::DAILY_SHOP_COUNT, 3, true);
    // Grades 4, 4, 3, 4, 4, 4 and levels 10, 12, 9, 1, 1, 30.
    Wear({{4, 10}, {4, 12}, {3, 9}, {4, 1}, {4, 1}, {4, 30}});
    const std::pair<E_QUEST_TYPE, int64_t> cases[] = {
        {E_QUEST_TYPE::LOGIN, 3},
        {E_QUEST_TYPE::CHAPTER, 2},
        {E_QUEST_TYPE::LEVEL, 7},
        {E_QUEST_TYPE::SKILL_LEVEL, 4},
        {E_QUEST_TYPE::EQUIP_ALL_GRADE, 3},
        {E_QUEST_TYPE::EQUIP_ALL_LEVEL, 1},
        {E_QUEST_TYPE::MONSTER_KILL, 41},
        {E_QUEST_TYPE::TOTAL_GOLD, 500},
        {E_QUEST_TYPE::TOTAL_GEM, 70},
        {E_QUEST_TYPE::BOX_OPEN_NORMAL, 2},
        {E_QUEST_TYPE::BOX_OPEN_EPIC, 11},
        {E_QUEST_TYPE::DAILY_SHOP_COUNT, 3},
        {E_QUEST_TYPE::EQUIP_GRADE_COUNT_NORMAL, 6},
        {E_QUEST_TYPE::EQUIP_GRADE_COUNT_GOOD, 6},
        {E_QUEST_TYPE::EQUIP_GRADE_COUNT_RARE, 6},
        {E_QUEST_TYPE::EQUIP_GRADE_COUNT_EPIC, 5},
        {E_QUEST_TYPE::EQUIP_LEVEL_COUNT_2, 4},
        {E_QUEST_TYPE::EQUIP_LEVEL_COUNT_5, 4},
        {E_QUEST_TYPE::EQUIP_LEVEL_COUNT_8, 4},
        {E_QUEST_TYPE::EQUIP_LEVEL_COUNT_10, 3},
        {E_QUEST_TYPE::EQUIP_LEVEL_COUNT_15, 1},
        {E_QUEST_TYPE::EQUIP_LEVEL_COUNT_22, 1},
        {E_QUEST_TYPE::EQUIP_LEVEL_COUNT_25, 1},
        {static_cast<E_QUEST_TYPE>(5), 0},
        {static_cast<E_QUEST_TYPE>(6), 0},
        {static_cast<E_QUEST_TYPE>(0), 0},
    };
    for (const auto& [kind, expected] : cases) EXPECT_EQ(Value(kind), expected) << "kind " << static_cast<int>(kind);
}

// A mission is reached by the live value of its kind against its table target; a kind that reads nothing is
// reached only by a target of 0 or less, and a mission the table lacks never is.
TEST_F(SevenMissionTest, AMissionIsReachedByItsTableTarget) {
    tables.sevenDayTargets = {{{1, 1, 3}, 5}, {{1, 2, 5}, 0}, {{1, 3, 6}, 1}};
    user().SetLevel(4);
    EXPECT_FALSE(event().IsDayQuestClear(1, 1, 3));
    user().SetLevel(5);
    EXPECT_TRUE(event().IsDayQuestClear(1, 1, 3));
    EXPECT_TRUE(event().IsDayQuestClear(1, 2, 5));
    EXPECT_FALSE(event().IsDayQuestClear(1, 3, 6));
    EXPECT_FALSE(event().IsDayQuestClear(1, 2, 3)) << "the table has no such mission";
    EXPECT_FALSE(event().IsDayQuestClear(2, 1, 3));
}

// Points and claimed marks are written at once and read back by a new process; a clock set back does not
// clear them.
TEST_F(SevenMissionTest, MarksAndPointsSurviveARestartAndAClockSetBack) {
    ClockTo(At(2027, 5, 3, 9));
    event().StartSevenMission();
    event().AddPoint(25);
    event().SetQuestRewardData(2, 3, true);
    event().SetPointRewardData(1, true);
    EXPECT_TRUE(event().IsQuestRewardData(2, 3));
    EXPECT_FALSE(event().IsQuestRewardData(2, 4));
    EXPECT_FALSE(event().IsQuestRewardData(3, 3));
    EXPECT_FALSE(event().IsPointRewardData(2));
    store.Flush();
    ++expectedFlushes;
    UserData::ResetInstance();
    now = At(2027, 4, 20, 9);  // the device clock set back
    user().Load_AllData();
    user().CheckNextDay();
    EXPECT_EQ(event().GetPoint(), 25);
    EXPECT_TRUE(event().IsQuestRewardData(2, 3));
    EXPECT_TRUE(event().IsPointRewardData(1));
    EXPECT_EQ(event().GetStartDate(), At(2027, 5, 3));
}

}  // namespace
