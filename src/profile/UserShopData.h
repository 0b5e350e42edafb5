#pragma once

#include <string>

#include "profile/Save_ShopData.h"
#include "profile/WallTime.h"

// The shop's saved state: daily slots, ad cool-downs, daily counters, box countdowns, gem-pass claims and
// pack flags. Writes "Save_ShopData". Holds the state and the daily reset; the shop's own operations
// arrive with the shop screens.
class UserShopData {
  public:
    UserShopData();

    // The daily reset at a day roll-over: refill counters, ad gold, then a new daily draw; writes.
    void InitNextDay();
    // Starts a new daily draw at the game clock: the old slots are dropped, so the shop draws the six
    // new ones as it opens (it redraws whenever fewer than six slots are held); writes.
    void SetDailyRefresh();

    ShopDailyData* GetDailyShopData(int idx) { return record_.dailyData.Find(idx); }
    WallTime GetDailyRefreshTime() const { return record_.dailyRefreshTime.value_or(WallTime::Min()); }
    int GetAdsGoldCount() const { return record_.ads_Gold_Count; }
    int GetEnergyBuy_Gem() const { return record_.energy_buy_gem; }
    int GetEnergyBuy_Ads() const { return record_.energy_buy_ads; }

    void Save_ShopData();
    void Load_ShopData();

  private:
    ::Save_ShopData record_;
};
