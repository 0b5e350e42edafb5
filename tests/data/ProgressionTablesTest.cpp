/*
 * Checks equipment upgrades, level caps and skill level-up candidates against the base data set
 * after a real load. Lookups return pointers into the static tables, or null when no row fits,
 * while the getters on a row answer a missing grade or item with a number.
 */
#include <gtest/gtest.h>

#include "DataFixture.h"

namespace {

using TM = TableManager;

class ProgressionTables : public DataFixture {};

TEST_F(ProgressionTables, EquipmentStatsAndAbilitiesByGrade) {
    ASSERT_TRUE(Load());
    // Item 101: grade type 2 with a flat 15; item 401: grade type 1. Cap level 2 holds value_rare 40.
    const auto* cap2 = TM::Data_EquipUp.GetInfo(E_EQUIP_ORDER::CAP, 2);
    ASSERT_NE(cap2, nullptr);
    // The rare column's 40 plus the item's flat 15 makes 55, while item 401 gets the bare 40. An
    // item that is not in the equipment table gives 0.
    EXPECT_EQ(cap2->GetValue(101, 3), 55);
    EXPECT_EQ(cap2->GetValue(101, 8), 0);  // no column for grade 8
    EXPECT_EQ(cap2->GetValue(401, 3), 40);
    EXPECT_EQ(cap2->GetValue(999, 3), 0);
    EXPECT_EQ(TM::Data_EquipUp.GetInfo(6, 1), nullptr);
    EXPECT_EQ(TM::Data_EquipUp.GetInfo(E_EQUIP_ORDER::SHOES, 3), nullptr);

    const auto* item = TM::Data_Equipment.GetInfo(101);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetAbilityType(2), 6);
    EXPECT_EQ(item->GetAbilityValue(3), 20);
    EXPECT_EQ(item->GetAbilityType(5), 0);   // no column
    EXPECT_EQ(item->GetAbilityType(7), -1);  // empty cell
    auto weapons = TM::Data_Equipment.GetEquipTypeList(E_EQUIP_ORDER::WEAPON);
    ASSERT_EQ(weapons.size(), 1u);
    EXPECT_EQ(weapons[0], item);
    EXPECT_TRUE(TM::Data_Equipment.GetEquipTypeList(E_EQUIP_ORDER::GLOVES).empty());

    // Grades 0 and 12 lie outside the known range and get the cap of grade 1, not 0 and not the
    // cap of grade 11.
    const std::vector<std::pair<int, int>> maxLevels = {{1, 10},   {3, 30}, {4, 50}, {7, 80},
                                                        {11, 120}, {0, 10}, {12, 10}};
    for (auto [grade, max] : maxLevels) EXPECT_EQ(TableInfo::EquipmentInfo::GetMaxLevel(grade), max) << grade;
}

TEST_F(ProgressionTables, LevelCapsComeFromTheLastRow) {
    ASSERT_TRUE(Load());
    EXPECT_EQ(TM::Data_Level.GetMaxLevel(), 3);
    EXPECT_EQ(TM::Data_Level.GetInfo(2)->exp, 20);
    EXPECT_EQ(TM::Data_SkillLevel.GetMaxLevel(), 2);
    // An empty array and a missing resource both leave a table without rows, but the fallbacks
    // differ: the skill cap becomes 0 and the player level cap stays 1.
    files["Data/SkillTree_Level"] = "[]";
    files.erase("Data/Level");
    ASSERT_TRUE(Load());
    EXPECT_EQ(TM::Data_SkillLevel.GetMaxLevel(), 0);
    EXPECT_EQ(TM::Data_Level.GetMaxLevel(), 1);
}

TEST_F(ProgressionTables, SkillLevelUpCandidates) {
    ASSERT_TRUE(Load());  // six types, each capped at 10
    // Indexed by skill type, which starts at 1, so entry 0 is unused. Types 5 and 6 stand at the
    // cap of 10 and drop out; type 3 at level 0 remains a candidate.
    const int levels[7] = {0, 5, 5, 0, 3, 10, 10};
    auto list = TM::Data_SkillType.GetLevelUpList([&](int type) { return levels[type]; });
    std::vector<int> types;
    for (const auto* s : list) types.push_back(s->idx);
    EXPECT_EQ(types, (std::vector<int>{1, 2, 3, 4}));

    // Without an argument the levels come from the skillLevel hook.
    TableHooks::Current().skillLevel = [](int) { return 10; };
    EXPECT_TRUE(TM::Data_SkillType.GetLevelUpList().empty());
}

}  // namespace
