/*
 * Checks boxes, random groups, shop rows, passes and seven-day missions after a real load, with
 * most weight on the box draws. The fixture swaps in its own small box table, and tests that need
 * other boxes replace it again before Load. PercentHit is tested with fixed rolls at its
 * boundaries; GetRandomInfo is tested with seeded draws, both for its shares and for the order and
 * number of guaranteed picks.
 */
#include <gtest/gtest.h>
#include "BuildPaths.h"

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "DataFixture.h"
#include "data/TableDraw.h"

namespace {

using TM = TableManager;

class ShopTables : public DataFixture {
  protected:
    // The base SetUp must run first: it fills files from disk and would overwrite the box table
    // set here.
    void SetUp() override {
        DataFixture::SetUp();
        // Box 1: two rows 30 / 70. Box 2 adds up to 90 only.
        files["Data/Box"] = R"([
            {"idx":"1","reward_type":"3","reward_idx":"11","reward_grade":"1","ratio":"30"},
            {"idx":"1","reward_type":"3","reward_idx":"12","reward_grade":"1","ratio":"70"},
            {"idx":"2","reward_type":"3","reward_idx":"21","reward_grade":"1","ratio":"90"},
            {"idx":"102","reward_type":"3","reward_idx":"101","reward_grade":"1","ratio":"60"},
            {"idx":"102","reward_type":"3","reward_idx":"102","reward_grade":"4","ratio":"40"},
            {"idx":"103","reward_type":"3","reward_idx":"103","reward_grade":"4","ratio":"50"},
            {"idx":"103","reward_type":"3","reward_idx":"10001","reward_grade":"4","ratio":"50"}])";
    }
    // Keeps the order of the rewards, so a comparison also checks the order in which they were
    // given.
    static std::vector<int> Indices(const std::vector<RewardData>& list) {
        std::vector<int> out;
        for (const auto& r : list) out.push_back(r.rIdx);
        return out;
    }
};

TEST_F(ShopTables, PercentRollBoundaries) {
    ASSERT_TRUE(Load());
    auto rows = TableDraw::Pointers(TM::Data_Box.GetInfoList(1));
    auto ratio = [](const TableInfo::BoxInfo& b) { return b.ratio; };
    // A row owns its lower bound but not its upper one: box 1 splits into 0 up to 30 and 30 up to
    // 100. A roll of exactly 100 hits nothing.
    EXPECT_EQ(TableDraw::PercentHit(rows, 29.9f, ratio)->rData.rIdx, 11);
    EXPECT_EQ(TableDraw::PercentHit(rows, 30.0f, ratio)->rData.rIdx, 12);
    EXPECT_EQ(TableDraw::PercentHit(rows, 99.99f, ratio)->rData.rIdx, 12);
    EXPECT_EQ(TableDraw::PercentHit(rows, 100.0f, ratio), nullptr);

    // A box adding up to 90 is rolled over its own sum: a paid box always gives what it shows.
    engine::Random::Seed(5);
    // If box 2 were rolled over 100, about one pick in ten would miss and leave a list short. With
    // 2000 picks in the loop that would hardly go unseen.
    for (int i = 0; i < 200; ++i) ASSERT_EQ(TM::Data_Box.GetRandomInfo(2, 10, 0, 0).size(), 10u);
}

TEST_F(ShopTables, BoxWithAWeightThatIsNotPositiveStopsTheLoad) {
    // Zero and negative weights are refused as they stand. An empty cell reads as -1 and
    // unparsable text as 0, so both break the same rule, and 1e39 is beyond the largest float,
    // about 3.4e38.
    const char* bad[] = {"0", "-5", "", "abc", "1e39"};
    for (const char* ratio : bad) {
        SCOPED_TRACE(ratio);
        files["Data/Box"] = std::string(R"([
            {"idx":"101","reward_type":"3","reward_idx":"101","reward_grade":"1","ratio":"60"},
            {"idx":"7","reward_type":"3","reward_idx":"101","reward_grade":"1","ratio":"40"},
            {"idx":"7","reward_type":"3","reward_idx":"102","reward_grade":"1","ratio":")") +
                            ratio + R"("}])";
        // The bad row is the second of box 7 but the third of the table. The message counts from 0
        // over the whole table, hence row 2.
        EXPECT_FALSE(Load());
        const std::string& error = TM::Instance().GetLoadError();
        EXPECT_NE(error.find("Data/Box, row 2"), std::string::npos) << error;
        EXPECT_NE(error.find("box 7"), std::string::npos) << error;
    }
    // Each weight fits in a float on its own, but their sum of 6e38 does not, so the check has to
    // cover the total as well as the single rows.
    files["Data/Box"] = R"([
        {"idx":"7","reward_type":"3","reward_idx":"101","reward_grade":"1","ratio":"3e38"},
        {"idx":"7","reward_type":"3","reward_idx":"102","reward_grade":"1","ratio":"3e38"}])";
    EXPECT_FALSE(Load()) << "weights adding up past any float";
}

// 100 000 seeded draws of each shipped box land on every row in proportion to its weight (within 5
// standard deviations per row); a fixture box adding up to 90 is drawn over its own sum.
TEST_F(ShopTables, SeededDrawsMatchTheBoxWeights) {
    // Reads the box table from the source assets and not from the fixtures, so editing the shipped
    // weights also changes what is tested here.
    std::ifstream shipped(std::string(PEG_SOURCE_ASSETS) + "/Data/Box.json");
    ASSERT_TRUE(shipped) << "the shipped box table";
    std::ostringstream text;
    text << shipped.rdbuf();
    std::string boxes = text.str();
    // Adds box 9 before the array's closing bracket. The leading comma is valid JSON only because
    // the shipped table already holds rows.
    boxes.insert(boxes.rfind(']'),
                 R"(,{"idx":"9","reward_type":"3","reward_idx":"1","reward_grade":"1","ratio":"30"},
        {"idx":"9","reward_type":"3","reward_idx":"2","reward_grade":"1","ratio":"60"})");
    files["Data/Box"] = boxes;
    ASSERT_TRUE(Load()) << TM::Instance().GetLoadError();
    constexpr int kDraws = 100000;
    for (int box : {101, 102, 103, 9}) {
        SCOPED_TRACE(box);
        const auto& rows = TM::Data_Box.GetInfoList(box);
        ASSERT_FALSE(rows.empty());
        // A drawn reward does not tell which row it came from, so rows with the same item and
        // grade are added up and compared as one.
        std::map<std::pair<int, int>, double> weight;  // (item, grade) -> summed ratio
        double total = 0;
        for (const auto& row : rows) {
            weight[{row.rData.rIdx, row.rData.grade}] += row.ratio;
            total += row.ratio;
        }
        // Each box gets its own seed, so the boxes do not replay the same rolls while a run stays
        // repeatable.
        engine::Random::Seed(20261218 + static_cast<uint64_t>(box));
        const auto drawn = TM::Data_Box.GetRandomInfo(box, kDraws, 0, 0);
        ASSERT_EQ(drawn.size(), static_cast<size_t>(kDraws));
        std::map<std::pair<int, int>, int> seen;
        for (const auto& r : drawn) ++seen[{r.rIdx, r.grade}];
        for (const auto& [key, w] : weight) {
            const double p = w / total;
            const double expected = p * kDraws;
            // This is the spread of a binomial count. For item 1 of box 9, p is 30/90, so 33333
            // draws are expected with a sigma of about 149 and a margin of about 745. Rolling over
            // 100 would give about 30000 and fail.
            const double sigma = std::sqrt(kDraws * p * (1 - p));
            EXPECT_NEAR(seen[key], expected, 5 * sigma) << "item " << key.first << " grade " << key.second;
        }
        // Reading seen[key] above has added a zero entry for any item never drawn. The sizes can
        // therefore differ only if something outside the box was drawn.
        EXPECT_EQ(seen.size(), weight.size()) << "a drawn item the box does not hold";
    }
}

TEST_F(ShopTables, BoxDrawOrderAndCounts) {
    ASSERT_TRUE(Load());
    engine::Random::Seed(9);
    // The elite pool is box 102's grade-4 rows, the S-grade pool box 103's grade-4 rows above 10000.
    for (int i = 0; i < 20; ++i) {
        auto list = TM::Data_Box.GetRandomInfo(1, 10, 1, 0);
        ASSERT_EQ(list.size(), 10u);
        // The guaranteed elite pick comes first and counts toward the ten, so nine ordinary picks
        // from box 1 follow it.
        EXPECT_EQ(list[0].rIdx, 102);
        for (size_t k = 1; k < list.size(); ++k) EXPECT_TRUE(list[k].rIdx == 11 || list[k].rIdx == 12);
        // With room for one reward and both guarantees due, only the S-grade pick is given.
        EXPECT_EQ(Indices(TM::Data_Box.GetRandomInfo(1, 1, 1, 1)), std::vector<int>{10001});
    }
    EXPECT_EQ(Indices(TM::Data_Box.GetRandomInfo(1, 0, 0, 1)),
              std::vector<int>{10001});  // one S pick even at 0
    // Unlike the S-grade pick, the elite pick is not given when the count is 0.
    EXPECT_TRUE(TM::Data_Box.GetRandomInfo(1, 0, 1, 0).empty());
    EXPECT_TRUE(TM::Data_Box.GetRandomInfo(77, 10, 1, 1).empty());  // unknown box: no pity pick either
    EXPECT_TRUE(TM::Data_Box.GetInfoList(77).empty());
    // Results are copies: the table's own rows keep amount 1.
    auto list = TM::Data_Box.GetRandomInfo(1, 1, 0, 0);
    // Changes the drawn reward, so that a result sharing data with the table would show up in the
    // loop below.
    list.at(0).AddValue(5);
    for (const auto& row : TM::Data_Box.GetInfoList(1)) EXPECT_EQ(row.rData.rValue, BigInt(1));
}

TEST_F(ShopTables, RandomGroupsAndShopRows) {
    ASSERT_TRUE(Load());
    // An unknown random group gives null, which callers must check before reading the reward.
    EXPECT_EQ(TM::Data_Random.GetRandomData(9), nullptr);
    engine::Random::Seed(11);
    for (int i = 0; i < 50; ++i) {
        const auto* pick = TM::Data_Random.GetRandomData(1);  // 70 / 30: never empty below a roll of 100
        ASSERT_NE(pick, nullptr);
        EXPECT_TRUE(pick->rData.rIdx == 101 || pick->rData.rIdx == 201);
    }
    const auto* shop = TM::Data_Shop.GetInfo(202);
    ASSERT_NE(shop, nullptr);
    // A shop row that sells a box carries the box number as its reward index: row 202 sells box
    // 102.
    EXPECT_EQ(shop->rData.GetTypeEnum(), E_REWARD::BOX);
    EXPECT_EQ(shop->rData.rIdx, 102);
    EXPECT_EQ(shop->rData.grade, 1);
    EXPECT_EQ(TM::Data_ShopDaily.GetInfo(1)->reward_value_max, 50);
    const auto* pack = TM::Data_ShopChapterPack.GetInfo(1);
    ASSERT_NE(pack, nullptr);
    // Pack rewards are read by position, so their order in listData matters: the scroll is at
    // index 2 and the equipment at index 3.
    EXPECT_EQ(pack->listData[3].rIdx, 101);
    EXPECT_EQ(pack->listData[3].GetTypeEnum(), E_REWARD::EQUIP);
    EXPECT_EQ(pack->listData[2].GetTypeEnum(), E_REWARD::SCROLL);
    EXPECT_EQ(TM::Data_GemPass.GetInfo(3)->GetRewardData(0).rValue, BigInt(500));
    EXPECT_EQ(TM::Data_GemPass.GetInfo(3)->GetRewardData(0).GetTypeEnum(), E_REWARD::GOODS);
    EXPECT_EQ(TM::Data_GemPass.GetInfo(4), nullptr);
}

TEST_F(ShopTables, SevenDayMissionsAndMergedMilestones) {
    files["Data/SevenDay_Reward"] = R"([
        {"order":"3","point":"500","reward_type":"0","reward_idx":"0","reward_grade":"1","reward_value":"50"},
        {"order":"3","point":"700","reward_type":"0","reward_idx":"0","reward_grade":"1","reward_value":"30"},
        {"order":"3","point":"700","reward_type":"0","reward_idx":"1","reward_grade":"1","reward_value":"9"}])";
    ASSERT_TRUE(Load());
    const auto* milestone = TM::Data_SevenMission_Reward.GetInfo(3);
    ASSERT_NE(milestone, nullptr);
    // The three rows share order 3 and become one milestone, which keeps the point value of the
    // first row and not the later 700.
    EXPECT_EQ(milestone->point, 500);
    ASSERT_EQ(milestone->datas.GetCount(), 2);
    // Rewards of the same kind and index are added together, 50 + 30 = 80. The one with index 1
    // stays a separate entry, so three rows leave two rewards.
    EXPECT_EQ(milestone->datas.listData[0]->rValue, BigInt(80));
    EXPECT_EQ(milestone->datas.listData[1]->rIdx, 1);

    EXPECT_EQ(TM::Data_SevenMission.GetDayQuestList(1)->size(), 2u);
    // A day without missions gives null and not an empty list, so the pointer must be checked
    // before size is called.
    EXPECT_EQ(TM::Data_SevenMission.GetDayQuestList(5), nullptr);
    EXPECT_NE(TM::Data_SevenMission.GetDayMissionInfo(2, 1, 4), nullptr);
    EXPECT_EQ(TM::Data_SevenMission.GetDayMissionInfo(2, 1, 5), nullptr);
}

}  // namespace
