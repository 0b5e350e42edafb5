/*
 * Checks rewards at two stages: how a bundle merges what is added to it, and what UserData does
 * when it is granted. The merging and scroll tests run without the fixture, as they need no bound
 * services; the granting tests use it and read the wallet, inventory, counters and store
 * afterwards. One rule links the stages: a merged entry still stands for its whole amount, so two
 * equal items merged into one entry must become two items in the inventory.
 */
#include "ProfileTestSupport.h"

#include "engine/Random.h"
#include "profile/GameManager.h"

namespace {

using Entry = RewardDatas::Entry;

// Entries are shared pointers, so comparing bundles directly would compare addresses. The tuples
// compare type, index, amount and grade, and keep the order.
std::vector<std::tuple<int, int, long, int>> Contents(const RewardDatas& b) {
    std::vector<std::tuple<int, int, long, int>> out;
    for (const Entry& e : b.GetRewardDatas())
        out.emplace_back(e->GetType(), e->GetIdx(), e->GetValue().ToInt64(), e->GetGrade());
    return out;
}

using Rows = std::vector<std::tuple<int, int, long, int>>;
constexpr int kGoods = 0, kEquip = 3, kScroll = 4, kGem = 0, kGold = 1;

TEST(RewardDatasTest, MergesByTypeAndIndexInFirstInsertionOrder) {
    struct Case {
        const char* what;
        Rows added;
        Rows merged;
    };
    // Equipment merges on its grade as well: two of grade 2 become one row with amount 2, but
    // grades 2 and 3 keep a row each.
    const Case cases[] = {
        {"same goods add up", {{kGoods, kGold, 100, 1}, {kGoods, kGold, 50, 1}}, {{kGoods, kGold, 150, 1}}},
        {"different goods stay apart",
         {{kGoods, kGold, 100, 1}, {kGoods, kGem, 100, 1}},
         {{kGoods, kGold, 100, 1}, {kGoods, kGem, 100, 1}}},
        {"equipment of one grade adds up", {{kEquip, 5, 1, 2}, {kEquip, 5, 1, 2}}, {{kEquip, 5, 2, 2}}},
        {"equipment of another grade stays apart",
         {{kEquip, 5, 1, 2}, {kEquip, 5, 1, 3}},
         {{kEquip, 5, 1, 2}, {kEquip, 5, 1, 3}}},
    };
    for (const Case& c : cases) {
        RewardDatas bundle;
        for (auto [t, i, v, g] : c.added) bundle.AddRewardData(t, i, v, g);
        EXPECT_EQ(Contents(bundle), c.merged) << c.what;
    }
}

TEST(RewardDatasTest, HoldsTheRecordsItIsGivenAndHandsOutTheLiveList) {
    auto gold = std::make_shared<RewardData>(E_REWARD::GOODS, kGold, 100, 1);
    RewardDatas a, b;
    a.AddRewardData(gold);
    b.AddRewardData(gold);
    // Merging adds to the existing record in place, 100 + 50 = 150, and b holds that same record.
    a.AddRewardData(E_REWARD::GOODS, kGold, 50, 1);
    EXPECT_EQ(b.GetRewardDatas()[0]->GetValue(), 150)
        << "a shared record shows the new total in both bundles";

    a.AddRewardData(E_REWARD::EXP, 0, 7, 1);
    // Erasing through the returned list must shrink the bundle itself, from two entries to one.
    // With a copy the count would stay 2.
    a.GetRewardDatas().erase(a.GetRewardDatas().begin());
    EXPECT_EQ(a.GetCount(), 1);
}

TEST(RewardDatasTest, RandomScrollsSplitIntoRealKindsSummingToTheAmount) {
    // A fixed seed keeps the split the same from run to run.
    engine::Random::Seed(7);
    // An equipment type also comes back as scrolls, and an amount of 0 must still sum to 0.
    for (auto [type, amount] : {std::pair{kScroll, 10}, std::pair{kEquip, 2}, std::pair{kScroll, 0}}) {
        RewardDatas split = GameManager::GetScrollRandom(type, kRandomRewardIdx, amount);
        long sum = 0;
        for (auto [t, i, v, g] : Contents(split)) {
            EXPECT_EQ(t, kScroll);
            EXPECT_TRUE(i >= 0 && i < 6) << i;
            sum += v;
        }
        EXPECT_EQ(sum, amount);
        // Equal kinds merge, so six kinds allow at most six rows.
        EXPECT_LE(split.GetCount(), 6);
    }
    // A real kind is not split: all 10 stay on kind 3.
    EXPECT_EQ(Contents(GameManager::GetScrollRandom(kScroll, 3, 10)), (Rows{{kScroll, 3, 10, 1}}));

    RewardData mine(kScroll, 3, 10, 1);
    RewardDatas copy = GameManager::GetScrollRandom(mine);
    // Changes the record inside the bundle; mine would read 15 if the bundle shared it.
    copy.GetRewardDatas()[0]->AddValue(5);
    EXPECT_EQ(mine.GetValue(), 10) << "the caller's record stays out of the bundle";
}

class GrantingTest : public ProfileTest {};

TEST_F(GrantingTest, RewardsLandInTheirPartsAndAreWrittenAtOnce) {
    RewardDatas rewards;
    rewards.AddRewardData(E_REWARD::GOODS, kGold, 500, 1);
    rewards.AddRewardData(E_REWARD::EXP, 0, 40, 1);
    rewards.AddRewardData(E_REWARD::SCROLL, 2, 3, 1);
    rewards.AddRewardData(E_REWARD::EQUIP, 201, 1, 2);
    // Merges into the entry above, giving one entry with amount 2.
    rewards.AddRewardData(E_REWARD::EQUIP, 201, 1, 2);
    rewards.AddRewardData(E_REWARD::BOX, 101, 1, 1);
    // Index 9 matches no goods type: the grant logs an error, and the valid rewards still land.
    rewards.AddRewardData(E_REWARD::GOODS, 9, 5, 1);
    user().SetReward(rewards);

    EXPECT_EQ(user().GetGoods(E_GOODS::GOLD), 500);
    EXPECT_EQ(user().AchieveData().GetAchieveValue(E_ACHIEVE::GET_GOLD), 500);
    EXPECT_EQ(user().GetExp(), 40);
    EXPECT_EQ(user().GetLevel(), 1) << "experience alone levels nothing up";
    EXPECT_EQ(user().EquipData().GetScroll(2), 3);
    auto& inven = user().EquipData().GetInvenList();
    ASSERT_EQ(inven.size(), 2u) << "a merged amount of two items grants two items";
    EXPECT_EQ(inven[0]->GetGrade(), 2);
    EXPECT_NE(inven[0], inven[1]);
    EXPECT_EQ(events.equipUnlocks, 1) << "only the first item ever opens the unlock";
    EXPECT_TRUE(Logged("goods type 9"));
    // Text also sees pending writes, so this shows that the records reached the store, while
    // TearDown checks that nothing was committed.
    for (const char* key : {"Save_GoodsData", "Save_EquipData", "Save_AchieveData"})
        EXPECT_TRUE(store.Text(key)) << key;
}

TEST_F(GrantingTest, RandomScrollRewardGrantsRealKinds) {
    user().SetReward(E_REWARD::SCROLL, kRandomRewardIdx, 12, 1);
    int sum = 0;
    for (int kind = 0; kind < 6; ++kind) sum += user().EquipData().GetScroll(kind);
    EXPECT_EQ(sum, 12);
    // The random index is a request and must not become a kind of scroll in the inventory.
    EXPECT_EQ(user().EquipData().GetScroll(kRandomRewardIdx), 0);
}

TEST_F(GrantingTest, WalletCountsOnlyGainsOfGemsAndGold) {
    struct Case {
        E_GOODS type;
        int add;
        int64_t gold, gem;
        int dots;
    };
    // The cases run on one profile, so the last three columns are running totals. Spending 4 gems
    // leaves the gained count at 10 and adds no dot, and an add of 0 changes nothing. Energy has
    // no count here but still adds a dot.
    const Case cases[] = {{E_GOODS::GOLD, 0, 0, 0, 0},
                          {E_GOODS::ENERGY, 5, 0, 0, 1},
                          {E_GOODS::GEM, 10, 0, 10, 2},
                          {E_GOODS::GEM, -4, 0, 10, 2},
                          {E_GOODS::GOLD, 300, 300, 10, 3}};
    for (const Case& c : cases) {
        user().AddGoods(c.type, c.add, true);
        EXPECT_EQ(user().AchieveData().GetAchieveValue(E_ACHIEVE::GET_GOLD), c.gold);
        EXPECT_EQ(user().AchieveData().GetAchieveValue(E_ACHIEVE::GET_GEM), c.gem);
        EXPECT_EQ(events.sevenDayDots, c.dots);
    }
    EXPECT_EQ(user().GetGoods(E_GOODS::GEM), 6);

    user().SetGoods(E_GOODS::GOLD, INT64_MAX - 1, false);
    // The plain sum would pass the 64-bit limit by 999.
    user().AddGoods(E_GOODS::GOLD, 1000, false);
    EXPECT_EQ(user().GetGoods(E_GOODS::GOLD), INT64_MAX) << "saturates instead of wrapping";

    user().SetEnergyTimer(120, false);
    // 30 equals energy_max in the fake tables.
    user().SetGoods(E_GOODS::ENERGY, 30, true);
    EXPECT_EQ(user().GetEnergyTimer(), 0) << "full energy stops the timer";
}

TEST_F(GrantingTest, ExperienceAboveEachRequirementLevelsUp) {
    tables.maxLevel = 5;
    using Rows = std::map<int, ProfileTables::LevelRow>;
    // A row begins with the experience it asks for, followed by the gems it gives. In dip, level 3
    // asks for less than level 2, which makes the order of the checks visible.
    const Rows rising = {{1, {100, 5, 2}}, {2, {200, 7, 3}}, {3, {300, 1, 1}}, {4, {400, 0, 0}}};
    const Rows dip = {{1, {100, 5, 2}}, {2, {200, 7, 3}}, {3, {50, 1, 1}}, {4, {300, 0, 0}}};
    struct Case {
        const Rows& rows;
        int exp;
        int level, leftover;
        std::vector<int> pages;
    };
    const Case cases[] = {
        {rising, 100, 1, 100, {}},  // equal is not above
        {rising, 101, 2, 1, {2}},   // one level, one page
        {dip, 350, 3, 50, {2, 3}},  // 350 -> 250 -> 50, and row 3 needs more than 50
        // Every row is tried even after an unmet one: 90 misses rows 1 and 2, row 3 asks only 50.
        {dip, 90, 2, 40, {2}},
        {dip, 260, 3, 110, {2, 3}},  // row 1 (160 left), not row 2, row 3 (110 left), not row 4
        {dip, 10000, 5, 9350, {2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exp);
        tables.levels = c.rows;
        // Fresh objects keep one case's levels and counts out of the next; assigning in place
        // leaves the bound addresses as they are.
        store = FakePreferenceStore();
        UserData::ResetInstance();
        events = RecordingEvents();
        user().SetExp(c.exp);
        // Taken after SetExp, so a write made by that call is not counted.
        const int writesBefore = store.WritesOf("Save_GoodsData");
        user().CheckExpLevelUp();
        EXPECT_EQ(user().GetLevel(), c.level);
        EXPECT_EQ(user().GetExp(), c.leftover);
        EXPECT_EQ(events.levelUps, c.pages);
        // One redraw is due even when no level was gained, as with 100.
        EXPECT_EQ(events.levelRedraws, 1);
        if (!c.pages.empty()) {
            EXPECT_EQ(store.WritesOf("Save_GoodsData") - writesBefore, 1) << "written once, at the end";
        }
    }
    // The profile is that of the last case, which passes all four rows: 5 + 7 + 1 + 0 = 13 gems,
    // and 10000 - 650 = 9350 experience left.
    EXPECT_EQ(user().GetGoods(E_GOODS::GEM), 13);
    EXPECT_EQ(user().GetNextExp(), 0) << "nothing more at the top level";
}

}  // namespace
