/*
 * Exercises the shop part of the profile against the design tables in the source assets: prices,
 * the daily draw, cool-downs, pity counters and pass claims. A test sets the game clock, calls the
 * shop, then often reads the record back through a second UserShopData to show that the change was
 * saved and not just held in memory. Two clocks matter throughout: the game clock set by SetClock
 * measures waiting times, while the device clock now matters when the day rolls over. The tables
 * belong to a singleton, so they are loaded before a test and their text source is removed after
 * it.
 */
#include "BuildPaths.h"

#include <set>

#include "ProfileTestSupport.h"
#include "data/TableManager.h"
#include "engine/Random.h"
#include "profile/ProfileTablesFromData.h"
#include "profile/SavedRecord.h"

namespace {

// The shop state over the shipped design data, on a profile whose game clock the test sets.
class ShopStateTest : public ProfileTest {
  protected:
    // The base fixture comes first because the steps after it use the profile and services it
    // prepares. The fixed seed makes the random draws repeat from run to run.
    void SetUp() override {
        ProfileTest::SetUp();
        LoadTables({});
        user().SetGameTime(At(2026, 12, 18, 10, 0, 0));
        engine::Random::Seed(1218);
    }
    // Undoes the fixture's own setting before the base class takes down the rest, the reverse of
    // SetUp.
    void TearDown() override {
        TableManager::Instance().SetTextSource(nullptr);
        ProfileTest::TearDown();
    }
    // Also called in the middle of a test to change the draw weights through remote values. A
    // failed ASSERT leaves just this function, not the calling test, so the tables are handed to
    // the profile only after a successful load.
    void LoadTables(RemoteValues remote) {
        auto& tm = TableManager::Instance();
        tm.SetTextSource(TableManager::FileSource(PEG_SOURCE_ASSETS));
        tm.SetPreferenceStore(nullptr);
        tm.SetDeviceLanguage("en");
        tm.SetRemoteValues(std::move(remote));
        tm.SetAfterLoad(nullptr);
        ASSERT_TRUE(tm.StartLoadTableData()) << tm.GetLoadError();
        ProfileServices::SetTables(&fromData);
    }
    UserShopData& shop() { return user().ShopData(); }
    void SetClock(WallTime t) { user().SetGameTime(t); }
    // The shop record as saved now (staged or committed), read back by a fresh profile part.
    UserShopData Reloaded() {
        // A separate object shares nothing with shop() except the store, so a value found in it
        // must have been written there.
        UserShopData copy;
        copy.Load_ShopData();
        return copy;
    }

    // Its address is handed to ProfileServices, so it has to be a member that lives as long as the
    // test and not a local of LoadTables.
    ProfileTablesFromData fromData;
};

// Tells whether a slot could have come from this group. Amount and discount are left out of the
// comparison because they are drawn separately and are not properties of the row.
bool InGroup(const ShopDailyData& slot, int group) {
    for (const auto& row : TableManager::Data_Random.infos[group]) {
        const RewardData& r = row.GetRewardData();
        if (r.GetType() == slot.GetRewardType() && r.GetIdx() == slot.GetRewardIdx() &&
            r.GetGrade() == slot.GetGrade() && row.GetPriceType() == slot.GetPriceType() &&
            row.GetPriceValue() == slot.GetPriceValue())
            return true;
    }
    return false;
}

// A price is unit price times amount less the discount, rounded up to a whole unit. This test does
// not use the fixture, so it loads the tables itself and clears the text source at the end.
TEST(DailyPrice, WholeNumberArithmeticOverDiscountsAndValues) {
    struct Case {
        int price, value, discount;
        int64_t want;
    };
    // 7 x 3 is 21, less 20 % is 16.8, charged as 17; 1 at 50 % is 0.5, charged as 1, so a discount
    // never makes a paid item free. In the last row the full price is 4,000,000,000, which needs
    // 64 bits even though the result is half of it.
    const Case cases[] = {
        {90, 1, 70, 27},  // 0.7 × 90 in floating point is 62.99…, which would charge 28
        {9, 10, 70, 27},  {20, 5, 30, 70},
        {7, 3, 20, 17},   {1, 1, 50, 1},
        {50, 2, 0, 100},  {100, 3, 80, 60},
        {33, 3, 33, 67},  {0, 9, 40, 0},
        {120, 1, 60, 48}, {2000000, 2000, 50, 2000000000LL},  // past 32 bits before the discount
    };
    for (const Case& c : cases) {
        ShopDailyData slot;
        slot.SetData(3, 101, c.value, 1, 0, c.price, c.discount);
        EXPECT_EQ(slot.GetPrice(), c.want) << c.price << " x " << c.value << " at " << c.discount << " %";
    }
    // Every discount the draw can give over every unit price of the shipped groups and amounts 1..15:
    // the discount takes off its share rounded down, never a unit more.
    auto& tm = TableManager::Instance();
    tm.SetTextSource(TableManager::FileSource(PEG_SOURCE_ASSETS));
    tm.SetRemoteValues({});
    ASSERT_TRUE(tm.StartLoadTableData()) << tm.GetLoadError();
    // A set, because many rows share a price and testing the same price twice adds nothing.
    std::set<int> prices;
    for (const auto& [group, rows] : TableManager::Data_Random.infos)
        for (const auto& row : rows) prices.insert(row.GetPriceValue());
    for (int price : prices)
        for (int value = 1; value <= 15; ++value)
            for (int discount = 20; discount <= 80; discount += 10) {
                const int64_t full = int64_t{price} * value;
                const int64_t got = ShopDailyData::DiscountedPrice(price, value, discount);
                // The two bounds pin the result to the exact price rounded up, without dividing.
                // For 21 at 20 % off the bound is 1680: 17 passes with 1700 at or above it, and 16
                // gives 1600, below it. Both 16 and 18 would fail one of the checks.
                EXPECT_GE(got * 100, full * (100 - discount))
                    << price << " x " << value << " at " << discount;
                EXPECT_LT((got - 1) * 100, full * (100 - discount))
                    << price << " x " << value << " at " << discount;
            }
    tm.SetTextSource(nullptr);
}

TEST_F(ShopStateTest, DailyDrawFillsEverySlotFromItsRowAndIsSaved) {
    // The draw is random, so it is repeated to give a value outside its range many chances to
    // appear.
    for (int round = 0; round < 40; ++round) {
        shop().SetDailyRefresh();
        // Needs both a current draw time and six filled slots, so it also confirms that the draw
        // completed.
        EXPECT_FALSE(shop().IsDailyRefresh());
        const ShopDailyData* ads = shop().GetDailyShopData(1);
        ASSERT_NE(ads, nullptr);
        EXPECT_EQ(ads->GetRewardType(), 0);
        EXPECT_EQ(ads->GetRewardIdx(), 0);
        // Slot 1 is fixed: it takes the row's maximum itself with no discount. In slots 2 to 6 the
        // maximum is an exclusive bound.
        EXPECT_EQ(ads->GetRewardValue(), TableManager::Data_ShopDaily.GetInfo(1)->GetReward_Value_Max());
        EXPECT_EQ(ads->GetPriceType(), 99);
        EXPECT_EQ(ads->GetDiscount(), 0);
        for (int slot = 2; slot <= 6; ++slot) {
            SCOPED_TRACE(slot);
            const auto* row = TableManager::Data_ShopDaily.GetInfo(slot);
            const ShopDailyData* data = shop().GetDailyShopData(slot);
            ASSERT_NE(data, nullptr);
            EXPECT_TRUE(InGroup(*data, row->GetReward_Idx())) << "the slot holds a row of its group";
            EXPECT_GE(data->GetRewardValue(), row->GetReward_Value_Min());
            EXPECT_LT(data->GetRewardValue(), row->GetReward_Value_Max()) << "the maximum is never drawn";
            EXPECT_TRUE(std::set<int>({20, 30, 40, 50, 60, 70, 80}).count(data->GetDiscount()));
            EXPECT_EQ(data->GetBuyCount(), 0);
        }
    }
    // The record holds the same draw.
    UserShopData saved = Reloaded();
    for (int slot = 1; slot <= 6; ++slot) {
        ASSERT_NE(saved.GetDailyShopData(slot), nullptr);
        EXPECT_EQ(saved.GetDailyShopData(slot)->GetRewardIdx(),
                  shop().GetDailyShopData(slot)->GetRewardIdx());
        // The price is computed from unit price, amount and discount, so comparing it checks these
        // saved fields together.
        EXPECT_EQ(saved.GetDailyShopData(slot)->GetPrice(), shop().GetDailyShopData(slot)->GetPrice());
    }
}

// The weights are remote values given as text, and a discount is drawn in proportion to them.
TEST_F(ShopStateTest, DiscountFollowsItsWeights) {
    struct Case {
        const char* what;
        RemoteValues weights;
        int want;
    };
    // The starting point for the cases: with the seven weights at 0, the one a case raises is the
    // sole possible result.
    const RemoteValues zero = {{"discount_percent_20", "0"}, {"discount_percent_30", "0"},
                               {"discount_percent_40", "0"}, {"discount_percent_50", "0"},
                               {"discount_percent_60", "0"}, {"discount_percent_70", "0"},
                               {"discount_percent_80", "0"}};
    // Works on a copy, so zero itself stays usable for the other cases.
    auto with = [&](const char* key, const char* w) {
        RemoteValues v = zero;
        v[key] = w;
        return v;
    };
    // A lone weight of 7 or of 1 makes its discount certain, since just the share of the total
    // counts. When the total is 0 there is nothing to draw from and the slot gets no discount.
    const Case cases[] = {
        {"only 50 %", with("discount_percent_50", "7"), 50},
        {"only 80 %", with("discount_percent_80", "1"), 80},
        {"every weight 0", zero, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadTables(c.weights);
        for (int round = 0; round < 20; ++round) {
            shop().SetDailyRefresh();
            for (int slot = 2; slot <= 6; ++slot)
                EXPECT_EQ(shop().GetDailyShopData(slot)->GetDiscount(), c.want);
        }
    }
}

TEST_F(ShopStateTest, DayRollOverRedrawsTheDailyShopAndResetsTheDailyCounts) {
    // One minute before midnight, so a few seconds of the next date are enough to show that the
    // roll-over goes by calendar date and not by 24 hours passed.
    SetClock(At(2026, 12, 18, 23, 59, 0));
    shop().SetDailyRefresh();
    // Uses up the day's offers and counters first, as a reset could not be told from untouched
    // defaults otherwise. Slot 1 is taken twice and so reaches 2.
    for (int slot = 1; slot <= 6; ++slot) shop().SetShopDailyBuy(slot);
    shop().SetShopDailyBuy(1);
    shop().SetAdsGoldCount(2);
    shop().AddEnergyBuy_Gem(-3);
    shop().AddEnergyBuy_Ads(-2);
    EXPECT_EQ(shop().GetDailyShopData(1)->GetBuyCount(), 2);
    EXPECT_FALSE(shop().IsAdsGold());

    // The device clock passes midnight while the game clock still stands at 23:59. GamePlayNextDay
    // is the call that carries the new day into the profile.
    now = At(2026, 12, 19, 0, 0, 5);
    user().GamePlayNextDay();

    EXPECT_EQ(shop().GetEnergyBuy_Gem(), TableManager::GetDefineValueInt("energy_get_gem_dailycnt"));
    EXPECT_EQ(shop().GetEnergyBuy_Ads(), TableManager::GetDefineValueInt("energy_get_ads_dailycnt"));
    EXPECT_EQ(shop().GetAdsGoldCount(), 0);
    EXPECT_TRUE(shop().IsAdsGold());
    for (int slot = 1; slot <= 6; ++slot) {
        ASSERT_NE(shop().GetDailyShopData(slot), nullptr) << slot;
        EXPECT_EQ(shop().GetDailyShopData(slot)->GetBuyCount(), 0) << "a fresh offer in slot " << slot;
    }
    UserShopData saved = Reloaded();
    EXPECT_EQ(saved.GetEnergyBuy_Gem(), shop().GetEnergyBuy_Gem());
    EXPECT_EQ(saved.GetAdsGoldCount(), 0);
    EXPECT_EQ(saved.GetDailyShopData(1)->GetBuyCount(), 0);
    EXPECT_EQ(saved.GetDailyRefreshTime(), shop().GetDailyRefreshTime());

    // Back the next afternoon after a morning away: the roll-over's draw carries the new day's time, so
    // later that day the shop finds no whole day gone and does not draw (and reset the takes) again.
    SetClock(At(2026, 12, 19, 15, 0, 0));
    now = At(2026, 12, 20, 10, 0, 0);
    user().GamePlayNextDay();
    EXPECT_EQ(shop().GetDailyRefreshTime(), now);
    shop().SetShopDailyBuy(2);
    // Six hours after the draw at 10:00. Had the draw kept the game clock's time of the previous
    // afternoon, 15:00, a whole day would have gone by now and the slot 2 purchase would be lost.
    SetClock(At(2026, 12, 20, 16, 0, 0));
    EXPECT_FALSE(shop().IsDailyRefresh()) << "one draw a calendar day";
}

// A refresh is due for either of two reasons: 24 hours of game clock since the last draw, or a
// slot without data.
TEST_F(ShopStateTest, DailyRefreshIsDueAfterAWholeDayOfGameClockOrWithMissingSlots) {
    EXPECT_TRUE(shop().IsDailyRefresh()) << "a fresh profile holds no slots";
    const WallTime drawn = At(2026, 12, 18, 10, 0, 0);
    shop().SetDailyRefresh();
    now = drawn.AddSeconds(3 * 86400);  // the device clock alone changes nothing
    // 23 hours are too few and exactly 24 are enough, so the limit itself counts as due.
    SetClock(drawn.AddSeconds(23 * 3600));
    EXPECT_FALSE(shop().IsDailyRefresh());
    SetClock(drawn.AddSeconds(24 * 3600));
    EXPECT_TRUE(shop().IsDailyRefresh());

    // A group that yields nothing leaves its slot empty; the others are still drawn.
    TableManager::Data_Random.infos.erase(TableManager::Data_ShopDaily.GetInfo(4)->GetReward_Idx());
    shop().SetDailyRefresh();
    EXPECT_EQ(shop().GetDailyShopData(4), nullptr);
    EXPECT_NE(shop().GetDailyShopData(5), nullptr);
    // No time has passed since this draw, so the empty slot 4 alone makes the refresh due.
    EXPECT_TRUE(shop().IsDailyRefresh());
    EXPECT_TRUE(Logged("Random group"));
}

TEST_F(ShopStateTest, CoolDownsRunOnTheGameClock) {
    // Box 101: "ads_shop_box1_cooltime" hours from 10:00.
    const int hours = TableManager::GetDefineValueInt("ads_shop_box1_cooltime");
    // With a cool-down of 0 hours the checks below would not describe a wait at all.
    ASSERT_GT(hours, 0);
    const WallTime start = At(2026, 12, 18, 10, 0, 0);
    EXPECT_TRUE(shop().IsBoxAds(101)) << "a fresh profile has both free boxes";
    EXPECT_TRUE(shop().IsBoxAds(102));
    shop().SetBoxAds(101);
    EXPECT_FALSE(shop().IsBoxAds(101));
    EXPECT_TRUE(shop().IsBoxAds(102));
    EXPECT_EQ(shop().GetRemainTime(101), hours * 3600);
    // The device clock goes a minute beyond the end of the wait and the box stays locked, so
    // moving the device time does not shorten it.
    now = start.AddSeconds(hours * 3600 + 60);  // the device clock is not the measure
    EXPECT_FALSE(shop().IsBoxAds(101));
    // Around the end of the wait: one second before, 1 remains; at the exact second, 0 remains but
    // the box is still locked; one second later it is free. A remaining time of 0 is therefore not
    // the same as being available.
    SetClock(start.AddSeconds(hours * 3600 - 1));
    EXPECT_EQ(shop().GetRemainTime(101), 1);
    SetClock(start.AddSeconds(hours * 3600));
    EXPECT_FALSE(shop().IsBoxAds(101));
    EXPECT_EQ(shop().GetRemainTime(101), 0);
    SetClock(start.AddSeconds(hours * 3600 + 1));
    EXPECT_TRUE(shop().IsBoxAds(101));
    EXPECT_EQ(Reloaded().GetRemainTime(101), 0);

    // Box 102 and any other box.
    SetClock(start);
    shop().SetBoxAds(102);
    // Widened before multiplying, so the seconds are computed in 64 bits to match the remaining
    // time they are compared with.
    const int64_t box2 = int64_t{TableManager::GetDefineValueInt("ads_shop_box2_cooltime")} * 3600;
    EXPECT_EQ(shop().GetRemainTime(102), box2);
    EXPECT_EQ(Reloaded().GetRemainTime(102), box2) << "written at once";
    // An unknown box number is not rejected: the call still writes the record, and reads for it
    // answer with box 102's time. The clock has not moved since box 102 was claimed, so the full
    // wait is expected.
    const int writes = store.WritesOf("Save_ShopData");
    shop().SetBoxAds(999);
    EXPECT_EQ(store.WritesOf("Save_ShopData"), writes + 1);
    EXPECT_FALSE(shop().IsBoxAds(999));
    EXPECT_EQ(shop().GetRemainTime(999), box2) << "other boxes read box 102's time";

    // The daily ad slot: 300 s after each claim, and saved at once so a restart keeps it.
    shop().SetAdsGemCoolTime();
    EXPECT_EQ(shop().GetAdsGemRemainTime(), 300);
    EXPECT_EQ(Reloaded().GetAdsGemRemainTime(), 300);
    SetClock(start.AddSeconds(299));
    EXPECT_EQ(shop().GetAdsGemRemainTime(), 1);
    SetClock(start.AddSeconds(300));
    EXPECT_EQ(shop().GetAdsGemRemainTime(), 0);

    // The special offer ends at the "shop_s_pack" date.
    const WallTime end = WallTime::FromDateTime(TableManager::Data_Time.GetDateTime("shop_s_pack"));
    // The remaining time counts down to the table date and stops at 0 after it instead of turning
    // negative.
    SetClock(end.AddSeconds(-59));
    EXPECT_EQ(shop().GetSpecial_RemainTime(), 59);
    SetClock(end.AddSeconds(1));
    EXPECT_EQ(shop().GetSpecial_RemainTime(), 0);
}

// Ten gold-key boxes bought one by one, each in one call (pay, count, draw, grant) and committed as one
// frame: the tenth holds an elite item from box 102's grade-4 rows, and the saved records agree each time.
TEST_F(ShopStateTest, GoldBoxPityPaysOnTheTenthBox) {
    // Pays for both cycles: 20 boxes at 150 cost 3000, which leaves the 7000 checked after the
    // reload. The flush makes this the first commit, the 1 in the flush formula below.
    user().AddGoods(E_GOODS::GEM, 10000, true);
    store.Flush();
    // The second round shows that the countdown starts again at ten after paying out.
    for (int cycle = 0; cycle < 2; ++cycle) {
        for (int box = 1; box <= UserShopData::kBoxEliteEvery; ++box) {
            SCOPED_TRACE(box);
            const size_t before = user().EquipData().GetInvenList().size();
            // The player's action.
            user().AddGoods(E_GOODS::GEM, -150, true);
            // The counter is taken before the draw because its answer, 1 or 0, is an input to the
            // draw.
            const int elite = shop().TakeBoxElite();
            const auto items = TableManager::Data_Box.GetRandomInfo(102, 1, elite, 0);
            user().SetReward(items);
            // Example: the third box of the second cycle expects 1 + 10 + 3 - 1 = 13 commits so
            // far. A commit in the middle could save the payment without the item.
            EXPECT_EQ(store.flushes, 1 + cycle * 10 + box - 1) << "nothing commits inside the action";
            store.Flush();  // the frame's one commit

            EXPECT_EQ(elite, box == 10 ? 1 : 0);
            ASSERT_EQ(items.size(), 1u);
            if (elite) {
                EXPECT_EQ(items[0].GetGrade(), 4);
            }
            // Counts down 9, 8, ... 1 over the first nine boxes, and the tenth sets it back to 10.
            EXPECT_EQ(shop().GetBoxEliteCount(), box == 10 ? 10 : 10 - box);
            EXPECT_EQ(Reloaded().GetBoxEliteCount(), shop().GetBoxEliteCount());
            EXPECT_EQ(user().EquipData().GetInvenList().size(), before + 1);
        }
    }
    // The commits above were made by the test, so the expected number is brought level with them
    // before the profile is dropped and loaded from the store.
    expectedFlushes = store.flushes;
    UserData::ResetInstance();
    user().Load_AllData();
    EXPECT_EQ(user().GetGoods(E_GOODS::GEM), 10000 - 20 * 150);
    EXPECT_EQ(user().EquipData().GetInvenList().size(), 20u);
}

// Two countdowns run side by side, one of ten for elite items and one of fifty for S-grade items.
// They are drawn down one at a time first and then in tens.
TEST_F(ShopStateTest, SpecialDrawPityPaysOnTheCountsItStates) {
    std::vector<int> elites, sGrades;
    for (int draw = 1; draw <= 100; ++draw) {
        const int eliteBefore = shop().GetSpecial_EliteCount();
        const auto picks = shop().TakeSpecialPicks(1);
        if (picks.elite) elites.push_back(draw);
        if (picks.sGrade) {
            sGrades.push_back(draw);
            EXPECT_EQ(shop().GetSpecial_EliteCount(), eliteBefore)
                << "an S-grade draw leaves the elite count";
            const auto items = TableManager::Data_Box.GetRandomInfo(103, 1, picks.elite, picks.sGrade);
            ASSERT_EQ(items.size(), 1u);
            EXPECT_EQ(items[0].GetGrade(), 4);
            EXPECT_GT(items[0].GetIdx(), 10000) << "a special item";
        }
    }
    // Draw 50 pays S-grade and does not move the elite countdown, which stands at 1. The elite due
    // then comes at draw 51, and the later ones follow at 61, 71, 81 and 91.
    EXPECT_EQ(elites, (std::vector<int>{10, 20, 30, 40, 51, 61, 71, 81, 91}));
    EXPECT_EQ(sGrades, (std::vector<int>{50, 100}));
    EXPECT_EQ(Reloaded().GetSpecialCount(), 50);

    // Ten draws always hold one elite item; the S-grade countdown carries its overshoot.
    struct Case {
        int start, wantS, wantCount;
    };
    // Ten draws take 10 off the countdown, and reaching 0 or less pays one S-grade and adds 50.
    // From 11 it stops at 1 and pays nothing; from 10 it reaches 0 and becomes 50; from 5 it
    // reaches -5 and becomes 45, so the extra draws are not lost.
    for (const Case& c : {Case{50, 0, 40}, Case{11, 0, 1}, Case{10, 1, 50}, Case{5, 1, 45}}) {
        shop().SetSpecialCount(c.start);
        const int eliteBefore = shop().GetSpecial_EliteCount();
        const auto picks = shop().TakeSpecialPicks(10);
        EXPECT_EQ(picks.elite, 1);
        EXPECT_EQ(picks.sGrade, c.wantS) << "from " << c.start;
        EXPECT_EQ(shop().GetSpecialCount(), c.wantCount) << "from " << c.start;
        // The elite item of a ten-draw is part of that draw, so the single-draw countdown is left
        // as it was.
        EXPECT_EQ(shop().GetSpecial_EliteCount(), eliteBefore);
        // The guaranteed items take places among the ten and are not added on top.
        EXPECT_EQ(TableManager::Data_Box.GetRandomInfo(103, 10, picks.elite, picks.sGrade).size(), 10u);
    }
    EXPECT_EQ(Reloaded().GetSpecialCount(), 45);
}

TEST_F(ShopStateTest, GemPassClaimsFirstRewardAndCounters) {
    shop().SetGemPass_Get("FREE", 3, true);
    // An absent record is read as empty text, so the search fails as an ordinary check. The exact
    // text also fixes how claims are stored: by pass name, then by step number as a key.
    EXPECT_NE(store.Text("Save_ShopData").value_or("").find(R"("gemPassData":{"FREE":{"3":true}})"),
              std::string::npos);
    EXPECT_TRUE(shop().IsGemPass_Get("FREE", 3));
    EXPECT_FALSE(shop().IsGemPass_Get("GEM_PASS_1", 3));
    EXPECT_FALSE(shop().IsGemPass_Get("FREE", 4));
    // A pass name the shop does not know is logged and not stored, so the claim reads back as
    // false.
    shop().SetGemPass_Get("GEM_PASS_3", 3, true);
    EXPECT_TRUE(Logged("GEM_PASS_3"));
    EXPECT_FALSE(shop().IsGemPass_Get("GEM_PASS_3", 3));

    EXPECT_FALSE(shop().IsFirstReward());
    shop().SetFirstReward(true);
    EXPECT_TRUE(Reloaded().IsFirstReward());
    EXPECT_FALSE(shop().IsChapterPack(1));
    EXPECT_FALSE(shop().IsBuyIAP());

    // Counters written only when asked to.
    const int writes = store.WritesOf("Save_ShopData");
    // With false as the second argument the change stays in memory, which lets a caller group
    // several changes into one write.
    shop().AddEnergyBuy_Gem(-1, false);
    shop().AddSpecialCount(-1, false);
    shop().AddSpecial_EliteCount(-1, false);
    EXPECT_EQ(store.WritesOf("Save_ShopData"), writes);
    EXPECT_EQ(shop().GetEnergyBuy_Gem(), 2);
    // Without the second argument the record is written, and as a whole: the special count lowered
    // earlier without saving, 50 - 1 = 49, reaches the store with this one write.
    shop().AddBoxEliteCount(-1);
    EXPECT_EQ(store.WritesOf("Save_ShopData"), writes + 1);
    EXPECT_EQ(Reloaded().GetSpecialCount(), 49);
}

}  // namespace
