/*
 * Takes a brand-new profile through its first start on an in-memory store: it checks the stored
 * defaults, starts a run, grants a shop offer, a box draw, an equipped item and a skill level, and
 * then loads everything a second time. The test is one long sequence, so later checks count on
 * earlier grants, such as an inventory of exactly one item. UserData is reset before the second
 * load while the store stays bound, so whatever comes back must have been written to the store.
 */
#include <algorithm>

#include "RealGameFixture.h"
#include "core/GameUtil.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "profile/GameManager.h"

namespace {

using TM = TableManager;

class FirstStartTest : public RealGameTest {
  protected:
    void SetUp() override {
        RealGameTest::SetUp();
        // Binding comes after the base set-up has reset UserData and before the test loads it, so
        // the first load already reads this empty store.
        ProfileSetup::BindToGame(store);
    }
    std::string Record(const char* key) { return store.GetString(key); }

    engine::MemoryPreferenceStore store;
};

TEST_F(FirstStartTest, FreshDeviceStartsWithTheTablesDefaultsAndKeepsWhatItIsGranted) {
    user().Load_AllData();
    EXPECT_FALSE(store.HasKey("Save_GameTimeData")) << "the clock waits for the first tick";
    user().CheckNextDay();

    const int energyMax = TM::GetDefineValueInt(Table_Define::energy_max);
    ASSERT_GT(energyMax, 0);
    EXPECT_TRUE(user().IsFirstGame());
    // The whole text is compared, so a new field or a changed field order fails here too. Gold has
    // no entry yet.
    EXPECT_EQ(Record("Save_GoodsData"),
              "{\"goods\":{\"2\":" + std::to_string(energyMax) +
                  ",\"3\":1},\"exp\":0,\"level\":1,\"selectChapter\":1,\"maxChapter\":0,"
                  "\"isRemoveAds\":false,\"isBoostAds\":false,\"isReview\":false}");
    EXPECT_NE(Record("Save_OfflineData").find(kNow.ToText()), std::string::npos);
    EXPECT_EQ(GameUtil::GetOriginNowTimeSec(false), kNow.Seconds()) << "the utilities read the game clock";
    // The clock stands at 02:55:24 on 18 December, so the next day begins on the 19th.
    EXPECT_EQ(GameUtil::GetOriginNextDayTimeSec(false), WallTime::FromCivil({2026, 12, 19})->Seconds());

    // The first run starts at once, in chapter 1; the ball draw then offers only chapter-1 balls.
    user().StageData().StartNewStage(1, 101, user().IsFirstGame());
    EXPECT_EQ(TableHooks::Current().RunChapter(), 1);
    EXPECT_GE(user().StageData().GetPlayerMaxHP(), TM::GetDefineValueInt(Table_Define::character_hp));
    EXPECT_FALSE(user().StageData().GetList_Ball().empty());
    for (const auto* ball : TM::Data_Ball.GetNewBallList()) EXPECT_LE(ball->GetChapterLimit(), 1);
    user().StageData().AddRelic(101);
    EXPECT_EQ(TableHooks::Current().RunRelics(), std::vector<int>{101});
    EXPECT_EQ(GameManager::GetRelicValue(101), TM::Data_Relic.GetInfo(101)->GetValue());

    // A shop offer of gold and a box draw from the shipped tables.
    const auto* offer = TM::Data_Shop.GetInfo(101);
    ASSERT_NE(offer, nullptr);
    ASSERT_EQ(offer->GetRewardData().GetTypeEnum(), E_REWARD::GOODS);
    user().SetReward(offer->GetRewardData());
    const int64_t gold = offer->GetRewardData().GetValueInt();
    // No gold was held before, so the balance equals the offer's amount exactly.
    EXPECT_EQ(user().GetGoods(E_GOODS::GOLD), gold);
    EXPECT_EQ(offer->GetRewardData().GetValue(), BigInt(gold)) << "granting leaves the table's record alone";

    const auto drawn = TM::Data_Box.GetRandomInfo(101, 1, 0, 0);
    ASSERT_EQ(drawn.size(), 1u);
    user().SetReward(drawn);
    ASSERT_EQ(user().EquipData().GetInvenList().size(), 1u);
    EXPECT_EQ(user().EquipData().GetInvenList()[0]->GetIdx(), drawn[0].rIdx);

    // An item whose row grants an ability at grade 2, equipped: the tables see it through their hooks.
    const auto& items = TM::Data_Equipment.infos.Rows();
    // Searching the rows avoids tying the test to one item's index.
    auto withAbility =
        std::find_if(items.begin(), items.end(), [](const auto& e) { return e.GetAbilityType(2) > 0; });
    ASSERT_NE(withAbility, items.end());
    const int ability = withAbility->GetAbilityType(2);
    // Checked before equipping, so that the same call turning true below can only come from the
    // item.
    EXPECT_FALSE(TableHooks::Current().IsAbilityActive(ability));
    auto item = std::make_shared<EquipData>();
    item->SetData(withAbility->GetIdx(), 1, 2, false);
    // The item goes straight into its slot without passing through the inventory, which is why the
    // reload below still finds one inventory item.
    user().EquipData().SetEquip(static_cast<E_EQUIP_ORDER>(withAbility->GetEquipType()), item, true);
    EXPECT_TRUE(TableHooks::Current().IsAbilityActive(ability));
    EXPECT_EQ(user().EquipData().GetEquipAbilityValue(ability), withAbility->GetAbilityValue(2));

    user().SkillData().SetSkillData_1(2, 3, true);
    EXPECT_EQ(TableHooks::Current().SkillLevel(2), 3);
    // The value grows with the level: level 3 gives three times the row's value.
    EXPECT_EQ(GameManager::GetSkillValue(2), 3 * TM::Data_SkillType.GetInfo(2)->GetValue());

    // Everything above was written: a restart reads the same profile back, with no first-start grants.
    for (const char* key : {"Save_GoodsData", "Save_OfflineData", "Save_StageData", "Save_EquipData",
                            "Save_SkillData", "Save_AchieveData"})
        EXPECT_TRUE(store.HasKey(key)) << key;
    UserData::ResetInstance();
    user().Load_AllData();
    EXPECT_FALSE(user().IsFirstGame());
    EXPECT_EQ(user().GetGoods(E_GOODS::GOLD), gold);
    EXPECT_EQ(user().GetGoods(E_GOODS::ENERGY), energyMax);
    EXPECT_EQ(user().EquipData().GetInvenList().size(), 1u);
    EXPECT_EQ(user().EquipData().GetEquip(static_cast<E_EQUIP_ORDER>(withAbility->GetEquipType()))->GetIdx(),
              withAbility->GetIdx());
    EXPECT_EQ(user().StageData().GetStage(), 101);
    EXPECT_EQ(user().SkillData().GetSkillData_1(2), 3);
    // The fixture's log sink collects error messages here; front() is evaluated only when the
    // check fails, so when the list has an entry.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
