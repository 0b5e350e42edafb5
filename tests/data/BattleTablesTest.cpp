/*
 * Rebuilds the static tables of TableManager from in-memory JSON and checks what the chapter,
 * stage, ball, relic and ability tables then answer. A test edits the fixture's files map, calls
 * Load, and queries the tables; edits made after Load have no effect until the next one. Ability
 * bonuses, the current run's chapter and its owned relics do not come from JSON but through
 * TableHooks, which the fixture resets around each test. The draw tests seed engine::Random before
 * drawing, so a failure can be repeated.
 */
#include <gtest/gtest.h>

#include <map>

#include "DataFixture.h"
#include "data/TableDraw.h"

namespace {

using TM = TableManager;

// The rows keep the order of the argument, because the tests depend on row position and not on
// chapter number. The cells other than chapter are fillers that only have to exist and parse.
std::string ChapterRows(std::initializer_list<int> chapters) {
    std::string rows = "[";
    for (int c : chapters) {
        // The text has length 1 only while the opening bracket stands alone, so a comma goes
        // before each row but the first. An empty list gives "[]".
        if (rows.size() > 1) rows += ",";
        rows += R"({"chapter":")" + std::to_string(c) +
                R"(","energy_value":"5","first_clear_exp":"1","clear_exp":"1","clear_scroll":"1","name":"n",)"
                R"("img":"i","offline_coin":"1","offline_exp":"1","offline_scroll":"1","offline_equip":"1",)"
                R"("offline_equip_random_group":"1","fast_offline_equip_value":"1"})";
    }
    return rows + "]";
}

// The limit and ratio arguments decide whether a ball can be drawn: limit is the chapter that
// unlocks it and ratio its draw weight. The image name is built from idx, so FindInfo("Ball_1")
// finds the row made with idx 1.
std::string BallRow(int idx, int limit, int ratio) {
    std::string row = R"({"idx":")" + std::to_string(idx) + R"(","chapter_limit":")" + std::to_string(limit) +
                      R"(","name":"n","img":"Ball_)" + std::to_string(idx) +
                      R"(","mass":"1","gravity":"1","bounce":"1","friction":"1","scale":"1","ratio":")" +
                      std::to_string(ratio) + R"(","force":"1")";
    // The numbered columns differ from one another (attack 80, 90, 100, critical 100, 200, 300),
    // so a getter that reads the wrong column gives a visibly wrong number.
    const int atk[3] = {80, 90, 100};
    for (int n = 1; n <= 3; ++n) {
        std::string k = std::to_string(n);
        row += R"(,"atk_)" + k + R"(":")" + std::to_string(atk[n - 1]) + R"(","cri_)" + k + R"(":")" +
               std::to_string(100 * n) + R"(","abil_value_)" + k + R"(":")" + k + R"(","abil_text_)" + k +
               R"(":"str_t")";
    }
    return row + "}";
}

class BattleTables : public DataFixture {};

TEST_F(BattleTables, MaxChapterIsTheLastRow) {
    files["Data/Chapter"] = ChapterRows({1, 2, 3});
    ASSERT_TRUE(Load());
    EXPECT_EQ(TM::Data_Chapter.GetMaxChapter(), 3);
    // With 3 in the middle, the answer 2 shows that the last row counts and not the largest
    // number. Chapter rows must therefore be kept in ascending order for this to be the true
    // maximum.
    files["Data/Chapter"] = ChapterRows({1, 3, 2});
    ASSERT_TRUE(Load());
    EXPECT_EQ(TM::Data_Chapter.GetMaxChapter(), 2);
    files.erase("Data/Chapter");
    ASSERT_TRUE(Load());
    // Without rows the maximum falls back to 1 although chapter 1 has no row, so callers still
    // have to check GetInfo for null.
    EXPECT_EQ(TM::Data_Chapter.GetMaxChapter(), 1);
    EXPECT_EQ(TM::Data_Chapter.GetInfo(1), nullptr);
}

TEST_F(BattleTables, StagesRoadsAndTitles) {
    ASSERT_TRUE(Load());
    const auto* first = TM::Data_Stage.GetStageFirstInfo(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->stage, 101);
    EXPECT_EQ(first->clear_reward_relic, -1);  // empty cell: no relic choice
    EXPECT_EQ(first->GetClearRoadType(0), E_ROAD_TYPE::STAGE);
    EXPECT_EQ(first->GetClearRoadType(1), E_ROAD_TYPE::RELIC);
    EXPECT_EQ(first->GetClearRoadType(2), E_ROAD_TYPE::FIRE);
    EXPECT_EQ(first->GetClearRoadStage(0), 102);
    // A relic road names no stage, and its stage number reads as 0.
    EXPECT_EQ(first->GetClearRoadStage(1), 0);
    // The stage road is at index 0 but the order returned is 1, so the result must not be used
    // directly as an index into the roads.
    EXPECT_EQ(first->FindClearRoadStageOrder(), 1);
    const auto* boss = TM::Data_Stage.GetStageInfo(1, 102);
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->FindClearRoadStageOrder(), 0);
    EXPECT_EQ(boss->GetStageName(), "Boss");
    EXPECT_EQ(first->GetStageName(), "Stage 1");
    EXPECT_EQ(TM::Data_Stage.GetStageInfo(2, 101), nullptr);  // another chapter's stage
    EXPECT_EQ(TM::Data_Stage.GetStageInfos(9), nullptr);
    EXPECT_EQ(TM::Data_MonsterGroup.GetStageInfos(101)->size(), 2u);
    // A stage without monsters gives null and not an empty list.
    EXPECT_EQ(TM::Data_MonsterGroup.GetStageInfos(201), nullptr);

    TableInfo::StageInfo s;
    s.stageNameOrder = 999;
    EXPECT_EQ(s.GetStageName(), "Final Boss");
    // Road texts are matched by case: "Relic" is not the relic road, falls back to STAGE and,
    // having no number, leads to stage 0. A bare "104" is accepted as a number, and the digits of
    // "stage_1stage_2" are joined to 12.
    s.clearRoad = {"Relic", "104", "stage_1stage_2"};
    EXPECT_EQ(s.GetClearRoadType(0), E_ROAD_TYPE::STAGE);
    EXPECT_EQ(s.GetClearRoadStage(0), 0);
    EXPECT_EQ(s.GetClearRoadStage(1), 104);
    EXPECT_EQ(s.GetClearRoadStage(2), 12);
}

TEST_F(BattleTables, BallValuesWithAbilityBonuses) {
    files["Data/Ball"] = "[" + BallRow(0, 99, 0) + "," + BallRow(1, 1, 10) + "]";
    ASSERT_TRUE(Load());
    std::map<int, int> active = {{6, 5}, {10001, 20}};
    // Both hooks hold active by reference, so adding key 8 further down takes effect without
    // another load.
    TableHooks::Current().isAbilityActive = [&](int a) { return active.contains(a); };
    // The contains check must come first: active[a] would insert a missing key, and
    // isAbilityActive would then report that ability as active.
    TableHooks::Current().getAbilityValue = [&](int a) { return active.contains(a) ? active[a] : 0; };
    const auto* ball = TM::Data_Ball.GetInfo(1);
    ASSERT_NE(ball, nullptr);
    // Base attack 100 plus 5 from ability 6 plus 20 from ability 10001 makes 125. The second grade
    // gets 90 plus 5 only, so the bonus of 10001 does not reach it.
    EXPECT_EQ(ball->GetAtk(3), 125);
    EXPECT_EQ(ball->GetAtk(2), 95);
    // Ability 6 is active here too, yet a grade outside 1 to 3 gives a plain 0 and not the bonus
    // of 5.
    EXPECT_EQ(ball->GetAtk(4), 0);
    EXPECT_EQ(ball->GetAtk(0), 0);
    EXPECT_EQ(ball->GetAtkOrigin(3), 100);
    EXPECT_EQ(ball->GetCri(3), 300);  // neither 7, 8 nor ball 1's critical bonus is active
    active[8] = 1;
    EXPECT_EQ(ball->GetCri(1), 101);
    // The scale cell holds 1, so the getter does not return the raw cell.
    EXPECT_FLOAT_EQ(ball->GetScale(), 0.5f);
    EXPECT_EQ(ball->GetAbility_Value(2), 2);
    EXPECT_EQ(ball->GetAbility_Text(4), "");
    EXPECT_EQ(TM::Data_Ball.FindInfo("Ball_1"), ball);
    EXPECT_EQ(TM::Data_Ball.FindInfo("ball_1"), nullptr);
}

TEST_F(BattleTables, BallDrawSkipsTheFirstRowAndLockedBalls) {
    // Ball 1 has weight 10 and is unlocked from chapter 1, so only its place in the first row can
    // keep it out of the draw.
    files["Data/Ball"] = "[" + BallRow(1, 1, 10) + "," + BallRow(2, 1, 0) + "," + BallRow(3, 5, 30) + "]";
    ASSERT_TRUE(Load());
    engine::Random::Seed(1);
    EXPECT_TRUE(TM::Data_Ball.GetNewBallList(3).empty());  // only ball 2 is left, with weight 0
    for (int i = 0; i < 20; ++i) {
        // Chapter 5 meets the limit of ball 3 exactly, which shows the limit is inclusive. Ball 2
        // still has weight 0, so the list ends after one entry instead of being filled up.
        auto list = TM::Data_Ball.GetNewBallList(5);
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list[0]->idx, 3);
    }
    // Without an argument the chapter comes from the runChapter hook; 3 gives the same empty list
    // as the explicit call above.
    TableHooks::Current().runChapter = [] { return 3; };
    EXPECT_TRUE(TM::Data_Ball.GetNewBallList().empty());
}

TEST_F(BattleTables, WeightedDrawFollowsTheWeights) {
    ASSERT_TRUE(Load());  // balls 0 (first row), 1 (weight 10), 2 (weight 20)
    auto rows = TableDraw::Pointers(TM::Data_Ball.infos.Rows());
    auto weight = [](const TableInfo::BallInfo& b) { return b.ratio; };
    // r walks the running sums 0, 10, 30 of the rows in file order.
    EXPECT_EQ(TableDraw::WeightedHit(rows, 1, weight), 1);
    // The result is an index into rows. Rolls start at 1 and a row owns its upper bound: 1 to 10
    // hit row 1, 11 to 30 hit row 2, and 31 lies past the total and gives -1. Row 0 has weight 0
    // and owns no roll.
    EXPECT_EQ(TableDraw::WeightedHit(rows, 10, weight), 1);
    EXPECT_EQ(TableDraw::WeightedHit(rows, 11, weight), 2);
    EXPECT_EQ(TableDraw::WeightedHit(rows, 30, weight), 2);
    EXPECT_EQ(TableDraw::WeightedHit(rows, 31, weight), -1);

    engine::Random::Seed(42);
    int ballTwoFirst = 0;
    for (int i = 0; i < 3000; ++i) {
        auto list = TM::Data_Ball.GetNewBallList(1);
        ASSERT_EQ(list.size(), 2u);  // two candidates, each drawn once
        EXPECT_NE(list[0], list[1]);
        ballTwoFirst += list[0]->idx == 2;
    }
    // Ball 2 holds 20 of the total weight 30, so it should come first in two thirds of the draws.
    // One standard deviation over 3000 draws is about 0.0086, which makes 0.03 roughly three and a
    // half of them.
    EXPECT_NEAR(ballTwoFirst / 3000.0, 2.0 / 3.0, 0.03);
}

TEST_F(BattleTables, RelicDrawLeavesOwnedRelicsOut) {
    ASSERT_TRUE(Load());  // relics 101 and 102, weight 10 each
    engine::Random::Seed(3);
    auto list = TM::Data_Relic.GetNewRelicList({101});
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->idx, 102);
    // The order of the owned relics does not matter, and owning both leaves nothing to draw.
    EXPECT_TRUE(TM::Data_Relic.GetNewRelicList({102, 101}).empty());
    TableHooks::Current().runRelics = [] { return std::vector<int>{102}; };
    list = TM::Data_Relic.GetNewRelicList();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->idx, 101);
    // An explicit empty list means that no relic is owned and does not fall back to the hook,
    // which still reports 102 here.
    EXPECT_EQ(TM::Data_Relic.GetNewRelicList({}).size(), 2u);
}

TEST_F(BattleTables, RelicAndAbilityLookUps) {
    files["Data/Relic"] = R"([{"idx":"101","name":"a","img":"Same","abil_type":"1","value":"1","ratio":"1"},
                              {"idx":"102","name":"b","img":"Same","abil_type":"1","value":"1","ratio":"1"}])";
    ASSERT_TRUE(Load());
    // Two rows share the image, and the first in file order is the one found.
    EXPECT_EQ(TM::Data_Relic.FindInfo("Same")->idx, 101);
    // An unknown ability type gives an empty text, unlike a known type whose text key has no
    // translation.
    EXPECT_EQ(TM::Data_Ability.GetText(424242), "");
    EXPECT_EQ(TM::Data_Ability.GetText(101), "NONE");  // a key the localization lacks
    EXPECT_EQ(TM::Data_Ability.GetInfo(10001)->GetIcon(), "Ball_1");
}

}  // namespace
