/*
 * Drives the saved game clock, energy regeneration, the daily roll-over and offline time with a
 * settable wall clock. LoadProfile plants records and loads them, a test then moves now, and
 * either CheckNextDay catches up on the time away or Tick plays one running second. The flags and
 * counts planted by LoadProfile double as markers, since a roll-over clears them.
 */
#include "ProfileTestSupport.h"

namespace {

class ClockAndEnergyTest : public ProfileTest {
  protected:
    // A profile whose records say: `energy` energy, game clock `clock`, `timer` seconds to the next point.
    void LoadProfile(WallTime clock, int timer, int energy, const std::string& extra = "") {
        // Store and profile are both replaced, so nothing leaks between table cases. The records
        // must be in place before Load_AllData reads them.
        store = FakePreferenceStore();
        UserData::ResetInstance();
        store.committed["Save_GoodsData"] = R"({"goods":{"2":)" + std::to_string(energy) + "}}";
        store.committed["Save_GameTimeData"] =
            R"({"gameTime":")" + clock.ToText() + R"(","energyTimer":)" + std::to_string(timer) + "}";
        // The ad flag and the count of 2 differ from their values after a roll-over, which makes a
        // roll-over visible.
        store.committed["Save_OfflineData"] =
            R"({"offlineTime":")" + clock.ToText() + R"(","isOfflineFastAds":true,"offlineFastCount":2})";
        if (!extra.empty()) store.committed["Save_ShopData"] = extra;
        user().Load_AllData();
    }
    // One tick of the game root's one-second scheduler, clock part.
    void Tick() {
        // The day check runs before the save, in the order the tests rely on for each tick.
        user().GamePlayNextDay();
        user().Save_GameTime();
    }
    std::string ClockRecord() { return store.Text("Save_GameTimeData").value_or(""); }
};

TEST_F(ClockAndEnergyTest, CatchUpGrantsOnePointPerIntervalAwayAndSavesTheClock) {
    const WallTime base = At(2026, 12, 18, 10, 0, 0);
    struct Case {
        const char* what;
        WallTime clock;
        int64_t away;
        int timer, energy, wantEnergy, wantTimer;
    };
    // Energy cap 30, one point per 300 s.
    const Case cases[] = {
        {"3 intervals and 10 s", base, 3 * 300 + 10, 20, 10, 13, 10},
        {"less than the timer", base, 100, 250, 10, 10, 150},
        {"exactly the timer", base, 250, 250, 10, 11, 300},
        {"idle timer below the cap", base, 0, 0, 10, 11, 300},
        {"reaching the cap", base, 5000, 20, 29, 30, 0},
        {"already full", base, 5000, 20, 30, 30, 20},
        {"ten years away", base, 10LL * 365 * 86400, 20, 10, 30, 0},
        {"clock at the minimum date", WallTime::Min(), 0, 20, 10, 30, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadProfile(c.clock, c.timer, c.energy);
        // The minimum date ignores the away column and jumps straight to base, an absence long
        // enough to fill the energy.
        now = c.clock == WallTime::Min() ? base : c.clock.AddSeconds(c.away);
        user().CheckNextDay();
        EXPECT_EQ(user().GetGoods(E_GOODS::ENERGY), c.wantEnergy);
        EXPECT_EQ(user().GetEnergyTimer(), c.wantTimer);
        EXPECT_EQ(user().GetGameTime(), now);
        EXPECT_NE(ClockRecord().find(now.ToText()), std::string::npos)
            << "the catch-up is not repeated after a crash";
    }
}

TEST_F(ClockAndEnergyTest, NoRegenerationWithoutAChargeInterval) {
    // With an interval of 0 the two hours away grant nothing, where 300 s would have given enough
    // points to fill the energy. The log must name the define.
    tables.defines["energy_charge_time"] = 0;
    LoadProfile(At(2026, 12, 18, 10, 0, 0), 20, 10);
    now = At(2026, 12, 18, 12, 0, 0);
    user().CheckNextDay();
    EXPECT_EQ(user().GetGoods(E_GOODS::ENERGY), 10);
    EXPECT_TRUE(Logged("energy_charge_time"));
}

TEST_F(ClockAndEnergyTest, ClockSetBackFreezesTheGameClockButKeepsTheTimer) {
    const WallTime clock = At(2026, 12, 18, 10, 0, 0);
    LoadProfile(clock, 100, 10);
    now = clock.AddSeconds(-3600);

    user().CheckNextDay();
    EXPECT_EQ(user().GetGoods(E_GOODS::ENERGY), 10);
    // The catch-up must not write while the wall clock is behind, or the earlier time would
    // replace the saved one.
    EXPECT_EQ(store.WritesOf("Save_GameTimeData"), 0);

    // The energy timer counts down by itself: three steps take it from 100 to 97, and the record
    // pairs that with the unchanged clock.
    for (int i = 0; i < 3; ++i) {
        now = now.AddSeconds(1);
        Tick();
        user().AddEnergyTimer(-1, true);
    }
    EXPECT_EQ(user().GetGameTime(), clock) << "the game clock never moves backwards";
    EXPECT_EQ(ClockRecord(), R"({"gameTime":"12/18/2026 10:00:00","energyTimer":97})");
    EXPECT_TRUE(user().IsOfflineFastAds()) << "no roll-over while behind";

    // Five seconds past the frozen value the wall clock leads again, so the game clock follows it.
    now = clock.AddSeconds(5);
    Tick();
    EXPECT_EQ(user().GetGameTime(), now);
}

TEST_F(ClockAndEnergyTest, DayRollsOverOnceOnTheFirstTickAfterMidnight) {
    // Every planted value differs from what the roll-over leaves: gem buys go from 0 to 4, ad buys
    // from 1 to 5, the gold ad count from 2 to 0, and slot 1 disappears.
    const std::string shop =
        R"({"dailyData":{"1":{"type":0,"idx":0,"value":50,"grade":1,"priceType":99,"priceValue":5,"buyCount":1,"discount":0}},)"
        R"("ads_Gold_Count":2,"energy_buy_gem":0,"energy_buy_ads":1})";
    LoadProfile(At(2026, 12, 18, 23, 59, 58), 0, 30, shop);
    now = At(2026, 12, 18, 23, 59, 59);
    Tick();
    EXPECT_TRUE(user().IsOfflineFastAds());

    now = At(2026, 12, 19, 0, 0, 0);
    Tick();
    EXPECT_FALSE(user().IsOfflineFastAds());
    EXPECT_EQ(user().GetOfflineFastCount(), 0);
    UserShopData& shopData = user().ShopData();
    EXPECT_EQ(shopData.GetEnergyBuy_Gem(), 4);
    EXPECT_EQ(shopData.GetEnergyBuy_Ads(), 5);
    EXPECT_EQ(shopData.GetAdsGoldCount(), 0);
    EXPECT_EQ(shopData.GetDailyShopData(1), nullptr) << "the daily slots are drawn anew";

    // Setting the flag again arms the marker: a second roll-over on the same date would clear it.
    user().SetOfflineFastAds(true);
    now = At(2026, 12, 19, 0, 0, 1);
    Tick();
    EXPECT_TRUE(user().IsOfflineFastAds()) << "one roll-over per date";
}

TEST_F(ClockAndEnergyTest, LongAbsenceRollsOverOnceAcrossCatchUpAndTheNextTick) {
    LoadProfile(At(2026, 12, 18, 10, 0, 0), 0, 30);
    now = At(2026, 12, 21, 9, 0, 0);
    user().CheckNextDay();
    EXPECT_FALSE(user().IsOfflineFastAds());

    // CheckNextDay has already handled the new date, so the flag set here must survive
    // GamePlayNextDay in the next tick. Both paths have to agree on which date was last rolled
    // over.
    user().SetOfflineFastAds(true);
    now = now.AddSeconds(1);
    Tick();
    EXPECT_TRUE(user().IsOfflineFastAds());
}

TEST_F(ClockAndEnergyTest, OfflineTimeIsCountedOnTheGameClockWithinItsCap) {
    LoadProfile(At(2026, 12, 18, 10, 0, 0), 0, 30);
    struct Case {
        WallTime offline;
        int want;
    };
    // The expected results are one hour, the 28800 s cap for an absence of over two weeks, and 0
    // for a stamp later than the clock.
    const Case cases[] = {{At(2026, 12, 18, 9, 0, 0), 3600},
                          {At(2026, 12, 1, 0, 0, 0), 28800},
                          {At(2026, 12, 18, 11, 0, 0), 0}};
    for (const Case& c : cases) {
        // SetOfflineTime stamps the current game clock, so the clock is moved to the wanted moment
        // first and then set to 10:00 for the measurement.
        user().SetGameTime(c.offline);
        user().SetOfflineTime();
        user().SetGameTime(At(2026, 12, 18, 10, 0, 0));
        EXPECT_EQ(user().GetOffline_Time(), c.want) << c.offline.ToText();
    }
    // The loaded count of 2 leaves one use, as no day check has run to reset it.
    EXPECT_EQ(user().GetOfflineFastRemainCount(), 1);
}

}  // namespace
