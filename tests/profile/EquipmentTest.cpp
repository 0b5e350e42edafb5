/*
 * Checks the equipped set's attack and health, the per-slot high-water marks of level and grade,
 * the item alarm and the commit behaviour of a level-up. Equip puts an item through the inventory
 * into a slot and hands back the shared item, so a test can change it in place. Marks rise on
 * equipping or on an explicit refresh, and results are read from the profile or from the fake
 * store's pending and committed records.
 */
#include "ProfileTestSupport.h"

namespace {

using Slot = E_EQUIP_ORDER;

class EquipmentTest : public ProfileTest {
  protected:
    // Equips a new item the way the detail popup does: into the slot, then out of the inventory.
    UserEquipData::Item Equip(Slot slot, int level, int grade) {
        // Slot 0 gives index 101 and slot 3 gives 401, so each slot has its own table row.
        const int idx = (static_cast<int>(slot) + 1) * 100 + 1;
        tables.items[idx] = {static_cast<int>(slot), {}};
        auto item = std::make_shared<EquipData>();
        item->SetData(idx, level, grade, false);
        UserEquipData& equip = user().EquipData();
        equip.AddInven(item, true);
        // The slot takes the item before the inventory lets go of it, so it is held somewhere at
        // each step.
        equip.SetEquip(slot, item, true);
        equip.RemoveInvenItem(item, true);
        return item;
    }
};

TEST_F(EquipmentTest, AttackAndHealthFollowTheEquippedSet) {
    // The stat of any item on a slot's row: slot * 10 + level.
    for (int slot = 0; slot < 6; ++slot)
        for (int level = 1; level <= 3; ++level) tables.upValues[{slot, level}] = slot * 10 + level;
    tables.skills = {{1, 7}, {2, 3}};  // skill 1 feeds ability 2 (HP), skill 2 ability 1 (attack)
    struct Case {
        const char* what;
        std::vector<std::pair<Slot, int>> set;  // slot, level
        int skillLevels;                        // of skills 1 and 2
        int atk, atkTotal, hp, hpTotal;
    };
    // Slot and level give the stat, so a level 2 cap is 3 * 10 + 2 = 32. The attack set is 1 + 12
    // + 23 = 36 and the health set 31 + 41 + 53 = 125. Totals add a base of 10 attack or 100
    // health, and in the last case two skill levels: 2 * 3 = 6 attack and 2 * 7 = 14 health.
    const Case cases[] = {
        {"nothing", {}, 0, 0, 10, 0, 100},
        {"only a cap adds no attack", {{Slot::CAP, 2}}, 0, 0, 10, 32, 132},
        {"attack slots", {{Slot::WEAPON, 1}, {Slot::GLOVES, 2}, {Slot::NECKLACE, 3}}, 0, 36, 46, 0, 100},
        {"health slots", {{Slot::CAP, 1}, {Slot::ARMOR, 1}, {Slot::SHOES, 3}}, 0, 0, 10, 125, 225},
        {"a level without a row adds 0", {{Slot::WEAPON, 9}}, 0, 0, 10, 0, 100},
        {"skills count in the totals only",
         {{Slot::WEAPON, 2}, {Slot::ARMOR, 2}},
         2,
         2,
         2 + 10 + 6,
         42,
         42 + 100 + 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh profile is used without loading the store, so items saved by the previous case
        // do not count.
        UserData::ResetInstance();
        for (auto [slot, level] : c.set) Equip(slot, level, 1);
        user().SkillData().SetSkillData_1(1, c.skillLevels, false);
        user().SkillData().SetSkillData_1(2, c.skillLevels, false);
        const UserEquipData& equip = user().EquipData();
        EXPECT_EQ(equip.GetPlayerAtk(false), c.atk);
        EXPECT_EQ(equip.GetPlayerAtk(true), c.atkTotal);
        EXPECT_EQ(equip.GetPlayerHP(false), c.hp);
        EXPECT_EQ(equip.GetPlayerHP(true), c.hpTotal);
    }
}

TEST_F(EquipmentTest, HighWaterMarksRiseWithEquippedItemsAndNeverFall) {
    UserEquipData& equip = user().EquipData();
    EXPECT_EQ(equip.GetTotalAllHighGrade(0), 0);
    auto cap = Equip(Slot::CAP, 12, 5);
    EXPECT_EQ(equip.GetHighLevels()[3], 12);
    EXPECT_EQ(equip.GetHighGrades()[3], 5);
    equip.SetEquip(Slot::CAP, nullptr, true);
    EXPECT_EQ(equip.GetHighLevels()[3], 12) << "unequipping keeps the marks";
    EXPECT_EQ(equip.GetHighGrades()[3], 5);
    EXPECT_EQ(equip.GetTotalAllHighGrade(0), 0) << "until every slot has had an item";

    // A level-up or a merge changes an equipped item in place; the refresh raises the marks unsaved.
    auto weapon = Equip(Slot::WEAPON, 3, 2);
    const int writes = store.WritesOf("Save_EquipData");
    weapon->AddLevel(20);
    weapon->AddGrade(2);
    // Changing the item alone leaves the mark at 3; the refresh then lifts it to 3 + 20 = 23.
    EXPECT_EQ(equip.GetHighLevels()[0], 3);
    equip.RefreshTotalHighLevel();
    equip.RefreshTotalHighGrade();
    EXPECT_EQ(equip.GetHighLevels()[0], 23);
    EXPECT_EQ(equip.GetHighGrades()[0], 4);
    EXPECT_EQ(store.WritesOf("Save_EquipData"), writes) << "the refresh does not write";
    weapon->SetLevel(1);
    equip.RefreshTotalHighLevel();
    EXPECT_EQ(equip.GetHighLevels()[0], 23) << "marks never fall";

    for (Slot s : {Slot::GLOVES, Slot::NECKLACE, Slot::ARMOR}) Equip(s, 150, 3);
    Equip(Slot::SHOES, 120, 7);
    struct Count {
        int value, levels, grades;
    };
    // Counts are of slots whose mark is at least the value. Level marks are now 23, 150, 150, 12,
    // 150 and 120, so 13 drops the cap and 121 leaves three. Grade marks are 4, 3, 3, 5, 3 and 7,
    // so 4 is met by three slots and 5 by two.
    const Count counts[] = {{1, 6, 6}, {3, 6, 6}, {4, 6, 3}, {5, 6, 2}, {13, 5, 0}, {24, 4, 0}, {121, 3, 0}};
    for (const Count& c : counts) {
        EXPECT_EQ(equip.GetTotalHighLevelCount(c.value), c.levels) << c.value;
        EXPECT_EQ(equip.GetTotalHighGradeCount(c.value), c.grades) << c.value;
    }
    EXPECT_EQ(equip.GetTotalAllHighLevel(0), 12) << "the lowest mark";
    EXPECT_EQ(equip.GetTotalAllHighGrade(7), 3) << "the argument is ignored";
    // With both low slots raised, the lowest level mark is the shoes' 120, which is above the cap
    // on the result.
    Equip(Slot::CAP, 200, 5);
    Equip(Slot::WEAPON, 200, 5);
    EXPECT_EQ(equip.GetTotalAllHighLevel(0), 99) << "capped at 99";

    // The marks are part of the record and come back with it.
    const std::vector<int> levels = equip.GetHighLevels(), grades = equip.GetHighGrades();
    UserData::ResetInstance();
    user().EquipData().Load_EquipData();
    EXPECT_EQ(user().EquipData().GetHighLevels(), levels);
    EXPECT_EQ(user().EquipData().GetHighGrades(), grades);
}

TEST_F(EquipmentTest, ItemAlarmIsFalseUntilTheEquipmentTabAnswers) {
    auto item = Equip(Slot::WEAPON, 1, 1);
    EXPECT_FALSE(item->IsEquipAlarm());
    struct Tab final : ProfileEvents {
        bool IsEquipAlarm(int idx, int grade) const override { return idx == 101 && grade == 1; }
    } tab;
    // The answer is asked for on each call, so the same item changes its alarm once its grade no
    // longer matches.
    ProfileServices::SetEvents(&tab);
    EXPECT_TRUE(item->IsEquipAlarm());
    item->SetGrade(2);
    EXPECT_FALSE(item->IsEquipAlarm());
    // The fixture's handler must be put back before tab goes out of scope, or the services would
    // keep a dangling pointer.
    ProfileServices::SetEvents(&events);
}

TEST_F(EquipmentTest, LevelUpClaimLandsInOneCommit) {
    tables.maxLevel = 4;
    // Each level costs 10 experience, so 25 pays for two steps, from level 1 to 3, and the
    // remaining 5 cannot reach the maximum of 4.
    tables.levels = {{1, {10, 5, 2}}, {2, {10, 5, 2}}, {3, {10, 5, 2}}};
    user().SetExp(25);
    // This flush commits the setup, so the snapshot below shows only what the claim itself
    // changes. It is the first of the two expected flushes.
    store.Flush();
    expectedFlushes = 2;
    const auto before = store.committed;
    user().CheckExpLevelUp();
    EXPECT_EQ(user().GetLevel(), 3);
    EXPECT_EQ(store.committed, before) << "nothing is committed while the claim runs";
    EXPECT_TRUE(store.pending.count("Save_GoodsData") && store.pending.count("Save_AchieveData"))
        << "level, goods and the lifetime gem counter wait for the frame's one commit";
    store.Flush();
    EXPECT_NE(store.committed.at("Save_GoodsData").find("\"level\":3"), std::string::npos);
}

}  // namespace
