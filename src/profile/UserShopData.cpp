#include "profile/UserShopData.h"

#include "profile/ProfileServices.h"
#include "profile/SavedRecord.h"
#include "profile/UserData.h"

UserShopData::UserShopData() {
    // Never set reads and writes as the minimum date: long past.
    for (auto* date : {&record_.dailyRefreshTime, &record_.ads_Box1_Time, &record_.ads_Box2_Time,
                       &record_.ads_Gem_CoolTime})
        *date = WallTime::Min();
}

void UserShopData::InitNextDay() {
    record_.energy_buy_gem = ProfileServices::Define("energy_get_gem_dailycnt");
    record_.energy_buy_ads = ProfileServices::Define("energy_get_ads_dailycnt");
    record_.ads_Gold_Count = 0;
    Save_ShopData();
    SetDailyRefresh();
}

void UserShopData::SetDailyRefresh() {
    record_.dailyRefreshTime = UserData::Instance().GetGameTime();
    record_.dailyData.Clear();
    Save_ShopData();
}

void UserShopData::Save_ShopData() {
    SavedRecord::Save(record_);
}

void UserShopData::Load_ShopData() {
    SavedRecord::Load(record_);
}
