/*
 * Checks how GameManager gathers an ability's state and value from equipped items, skill levels
 * and held relics. Tests plant rows in the fixture's tables, change the profile through user(),
 * then query GameManager's static functions. Sources add up within a test, so the expected numbers
 * in later steps build on what earlier steps equipped or levelled.
 */
#include "ProfileTestSupport.h"

#include "profile/GameManager.h"

namespace {

class AbilityTest : public ProfileTest {
  protected:
    // Equips a new item of catalogue index `idx` and `grade` whose row unlocks `abilities` (grade -> type,
    // value).
    void Equip(E_EQUIP_ORDER slot, int idx, int grade, std::map<int, std::pair<int, int>> abilities) {
        // The row is replaced on each call, so one index can be equipped again with other
        // abilities.
        tables.items[idx] = {static_cast<int>(slot), std::move(abilities)};
        auto item = std::make_shared<EquipData>();
        item->SetData(idx, 1, grade, false);
        user().EquipData().SetEquip(slot, item, false);
    }
};

// Covers 65 ids: 1 to 10, 101 to 117 and 10001 to 10038.
TEST_F(AbilityTest, NothingHeldMeansEveryAbilityInactiveAndZero) {
    std::vector<int> all;
    for (int i = 1; i <= 10; ++i) all.push_back(i);
    for (int i = 101; i <= 117; ++i) all.push_back(i);
    for (int i = 10001; i <= 10038; ++i) all.push_back(i);
    for (int a : all) {
        EXPECT_FALSE(GameManager::IsAbilityActive(a)) << a;
        EXPECT_EQ(GameManager::GetAbilityValue(a), 0) << a;
    }
}

TEST_F(AbilityTest, EquipmentGrantsTheAbilitiesOfEveryGradeItHasReached) {
    struct Case {
        int grade;
        bool revive, bottom;
    };
    // Row: revive (10034) at grade 3, bottom hits (10021) at grade 7, and a grade beyond the last (12).
    const Case cases[] = {{1, false, false}, {4, true, false}, {7, true, true}, {12, true, true}};
    for (const Case& c : cases) {
        // Each pass refills the same slot, so only the current grade counts: grade 4 has reached 3
        // but not 7, hence revive without bottom hits.
        Equip(E_EQUIP_ORDER::ARMOR, 501, c.grade, {{3, {10034, 30}}, {7, {10021, 1}}, {12, {10035, 1}}});
        EXPECT_EQ(GameManager::IsAbilityActive(10034), c.revive) << c.grade;
        EXPECT_EQ(GameManager::GetAbilityValue(10034), c.revive ? 30 : 0) << c.grade;
        EXPECT_EQ(GameManager::IsAbilityActive(10021), c.bottom) << c.grade;
        EXPECT_FALSE(GameManager::IsAbilityActive(10035)) << "grades above 11 grant nothing";
    }
}

TEST_F(AbilityTest, ValuesSumOverItemsRelicsAndSkills) {
    Equip(E_EQUIP_ORDER::WEAPON, 101, 2, {{2, {10016, 1}}});
    // Grade 3 reaches both entries of the row, so 10016 gets 2 here plus 1 from the weapon, and
    // 10020 gets the 30 used further down.
    Equip(E_EQUIP_ORDER::SHOES, 601, 3, {{3, {10016, 2}}, {2, {10020, 30}}});
    EXPECT_EQ(GameManager::GetAbilityValue(10016), 3);

    // A skill's value is per level: three levels of skill 2 at 5 each give ability 1 its 15.
    tables.skills = {{1, 10}, {2, 5}, {5, 4}};
    user().SkillData().SetSkillData_1(2, 3, false);
    EXPECT_EQ(GameManager::GetAbilityValue(1), 15);

    tables.relics = {{101, 100}, {102, 4}};
    user().StageData().AddRelic(101);
    // Ability 2 becomes 150: relic 101's 100, the 30 of 10020, and two levels of skill 1 at 10
    // each.
    user().SkillData().SetSkillData_1(1, 2, false);
    EXPECT_EQ(GameManager::GetRelicValue(101), 130) << "relic value plus its linked equipment ability";
    EXPECT_EQ(GameManager::GetAbilityValue(2), 150);
    EXPECT_EQ(user().EquipData().GetPlayerHP(true), 100 + 150)
        << "base health plus ability 2, no health gear";

    user().StageData().AddRelic(102);
    user().StageData().AddRelic(102);
    EXPECT_EQ(GameManager::GetAbilityValue(6), 4) << "a relic held twice counts once";
    EXPECT_EQ(GameManager::GetRelicValue(103), 0) << "not held";
}

TEST_F(AbilityTest, EachSourceFeedsOnlyItsOwnAbilities) {
    tables.relics = {{207, 3}, {110, 5}};
    tables.skills = {{5, 4}};
    user().StageData().AddRelic(207);
    EXPECT_TRUE(GameManager::IsAbilityActive(8));
    EXPECT_FALSE(GameManager::IsAbilityActive(9));
    EXPECT_FALSE(GameManager::IsAbilityActive(10));

    // Skill 5 feeds ability 9, so one level at 4 turns it on, which relic 207 did not do.
    user().SkillData().SetSkillData_1(5, 1, false);
    EXPECT_TRUE(GameManager::IsAbilityActive(9));
    EXPECT_EQ(GameManager::GetAbilityValue(9), 4);

    user().StageData().AddRelic(110);
    EXPECT_TRUE(GameManager::IsAbilityActive(10026));
    EXPECT_EQ(GameManager::GetAbilityValue(10026), 0) << "active through the relic, valued by equipment only";
}

}  // namespace
