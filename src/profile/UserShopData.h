#pragma once

#include <string>

#include "profile/OrderedMap.h"
#include "profile/ShopDailyData.h"
#include "profile/WallTime.h"

// The shop's saved state: daily slots, ad cool-downs, daily counters, box countdowns, gem-pass claims and
// pack flags. Writes "Save_ShopData". Holds the state and the daily reset; the shop's own operations
// arrive with the shop screens.
class UserShopData {
  public:
    // The daily reset at a day roll-over: refill counters, ad gold, then a new daily draw; writes.
    void InitNextDay();
    // Starts a new daily draw at the game clock: the old slots are dropped, so the shop draws the six
    // new ones as it opens (it redraws whenever fewer than six slots are held); writes.
    void SetDailyRefresh();

    ShopDailyData* GetDailyShopData(int idx) { return dailyData.Find(idx); }
    WallTime GetDailyRefreshTime() const { return dailyRefreshTime; }
    int GetAdsGoldCount() const { return ads_Gold_Count; }
    int GetEnergyBuy_Gem() const { return energy_buy_gem; }
    int GetEnergyBuy_Ads() const { return energy_buy_ads; }
    // An ad-gold claim is left today.
    bool IsAdsGold() const { return ads_Gold_Count < 2; }
    bool IsFirstReward() const { return isFirstReward; }
    // Any purchase was ever made (the first reward can be claimed).
    bool IsBuyIAP() const { return !buyIAP.Empty(); }
    // Track 1 reads the first pass, any other the second.
    bool IsBuy_GemPass(int id) const { return id == 1 ? isGemPass_1 : isGemPass_2; }
    bool IsGemPass_Get(const std::string& key, int level) const {
        const OrderedMap<int, bool>* track = gemPassData.Find(key);
        return track && track->Get(level, false);
    }

    void Save_ShopData();
    void Load_ShopData();

  private:
    OrderedMap<int, bool> chapterPack;
    OrderedMap<int, ShopDailyData> dailyData;
    OrderedMap<std::string, int> buyIAP;
    WallTime dailyRefreshTime;
    WallTime ads_Box1_Time;
    WallTime ads_Box2_Time;
    WallTime ads_Gem_CoolTime;
    int boxEliteCount = 10;
    int boxSpecialCount = 50;
    int boxSpecial_EliteCount = 10;
    int ads_Gold_Count = 0;
    int energy_buy_gem = 3;
    int energy_buy_ads = 3;
    bool isFirstReward = false;
    OrderedMap<std::string, OrderedMap<int, bool>> gemPassData;
    bool isGemPass_1 = false;
    bool isGemPass_2 = false;
};
