/*
 * Follows the record of a run through its life: starting it, changing it in play, loading it again
 * and removing it. Starting a stage builds the balls and health from equipment and writes the
 * record; the gains made after that stay in memory, so a reload returns to the saved state. The
 * tests set the stored text against the live object to tell the two apart.
 */
#include "ProfileTestSupport.h"

#include "profile/GameManager.h"

namespace {

using Balls = std::vector<std::pair<int, int>>;

class RunRecordTest : public ProfileTest {
  protected:
    // Keeps list order and repeats, so two equal balls must show up as two entries.
    Balls BallsOfRun() {
        Balls out;
        for (auto& b : user().StageData().GetList_Ball()) out.emplace_back(b->GetIdx(), b->GetLevel());
        return out;
    }
};

TEST_F(RunRecordTest, NewRunStartsWithTheBallsItsEquipmentGrants) {
    struct Case {
        const char* what;
        std::map<int, std::pair<int, int>> abilities;  // grade -> (ability, value) on one grade-7 item
        Balls balls;
    };
    // The plain start is two balls of index 1 and one of index 2. Ability 10033 swaps the first
    // two for index 17, and the level 2 from 10015 does not carry over to them. The value of 10028
    // is a number of balls, while that of 10015 or 10016 is a level: 2 and 3 give {1, 2} and {2,
    // 3}.
    const Case cases[] = {
        {"no abilities", {}, {{1, 1}, {1, 1}, {2, 1}}},
        {"meteor start", {{2, {10033, 1}}, {3, {10015, 2}}}, {{17, 1}, {17, 1}, {2, 1}}},
        {"two ice balls of level 1", {{2, {10028, 2}}}, {{1, 1}, {1, 1}, {2, 1}, {5, 1}, {5, 1}}},
        {"levels from equipment",
         {{2, {10015, 2}}, {3, {10016, 3}}, {4, {10030, 1}}, {7, {10018, 2}}},
         {{1, 2}, {1, 2}, {2, 3}, {7, 2}}},
        {"fire, vampire and bomb",
         {{2, {10029, 1}}, {3, {10019, 3}}, {4, {10031, 1}}, {7, {10032, 1}}},
         {{1, 1}, {1, 1}, {2, 1}, {6, 3}, {8, 1}, {9, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UserData::ResetInstance();
        tables.items[700] = {3, c.abilities};
        auto item = std::make_shared<EquipData>();
        // Grade 7 is the highest grade used in the cases, so the abilities of lower grades count
        // as well.
        item->SetData(700, 1, 7, false);
        user().EquipData().SetEquip(E_EQUIP_ORDER::CAP, item, false);

        user().StageData().StartNewStage(1, 101, true);
        EXPECT_EQ(BallsOfRun(), c.balls);
        EXPECT_TRUE(user().StageData().GetList_Relic().empty());
    }
}

TEST_F(RunRecordTest, RunIsSavedOnlyAtItsSavePoints) {
    tables.upValues[{3, 1}] = 40;  // a cap adds health
    auto cap = std::make_shared<EquipData>();
    cap->SetData(300, 1, 1, false);
    user().EquipData().SetEquip(E_EQUIP_ORDER::CAP, cap, false);

    UserStageData& run = user().StageData();
    run.StartNewStage(1, 101, true);
    // 100 from character_hp plus 40 from the cap.
    EXPECT_EQ(run.GetPlayerHP(), 140);
    EXPECT_EQ(run.GetPlayerMaxHP(), 140);
    EXPECT_EQ(run.GetPlayerAtk(), 10);
    const std::string saved = *store.Text("Save_StageData");
    EXPECT_EQ(
        saved,
        R"({"chapter":1,"stage":101,"reward_Exp":0,"reward_Gold":0,"hp":140,"maxHp":140,"atk":0,"isRevive":false,)"
        R"("isEquipRevive":false,"isFirstGame":true,"list_Ball":[{"idx":1,"level":1},{"idx":1,"level":1},)"
        R"({"idx":2,"level":1}],"list_Relic":[]})");

    // Gains inside a stage that is then abandoned are lost with it.
    run.AddBall(6, 1);
    run.AddRelic(102);
    run.AddStageGold(50);
    run.SetStage(1, 102);
    run.GetList_Ball()[0]->SetCount(2);
    // Text would show a pending write too, so equality proves that none of these calls changed the
    // record.
    EXPECT_EQ(*store.Text("Save_StageData"), saved);

    // A new profile that loads from the same store behaves like a restarted game.
    UserData::ResetInstance();
    user().Load_AllData();
    EXPECT_TRUE(user().StageData().IsReloadStage());
    EXPECT_EQ(BallsOfRun(), (Balls{{1, 1}, {1, 1}, {2, 1}}));
    // The count of 2 set above is not part of the record, so it starts at 0 again.
    EXPECT_EQ(user().StageData().GetList_Ball()[0]->Count(), 0);

    // Removal writes a zeroed record over the old one and keeps the key.
    user().StageData().RemoveStageData();
    EXPECT_FALSE(user().StageData().IsReloadStage());
    EXPECT_EQ(
        store.Text("Save_StageData"),
        R"({"chapter":0,"stage":0,"reward_Exp":0,"reward_Gold":0,"hp":0,"maxHp":0,"atk":0,"isRevive":false,)"
        R"("isEquipRevive":false,"isFirstGame":false,"list_Ball":[],"list_Relic":[]})");
}

TEST_F(RunRecordTest, RelicsApplyTheirImmediateEffectWithTheirOwnValue) {
    tables.relics = {{101, 25}, {102, 1}, {208, 2}, {301, 3}};
    UserStageData& run = user().StageData();
    run.AddRelic(101);
    run.AddRelic(102);
    run.AddRelic(208);
    run.AddRelic(301);
    // 999 has no value in the tables: it raises no event but still joins the list.
    run.AddRelic(999);
    EXPECT_EQ(events.maxHpAdded, std::vector<int>{25});
    EXPECT_EQ(events.ballRedraws, 1);
    EXPECT_EQ(events.trashMaxCount, 3);
    EXPECT_EQ(events.pegDurable, 3);
    EXPECT_EQ(run.GetList_Relic(), (std::vector<int>{101, 102, 208, 301, 999}));
    EXPECT_FALSE(store.Text("Save_StageData"));
}

}  // namespace
