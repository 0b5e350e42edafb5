#include "profile/UserShopData.h"

#include "profile/ProfileServices.h"
#include "profile/Save_ShopData.h"
#include "profile/SavedRecord.h"
#include "profile/UserData.h"

void UserShopData::InitNextDay() {
    energy_buy_gem = ProfileServices::Define("energy_get_gem_dailycnt");
    energy_buy_ads = ProfileServices::Define("energy_get_ads_dailycnt");
    ads_Gold_Count = 0;
    Save_ShopData();
    SetDailyRefresh();
}

void UserShopData::SetDailyRefresh() {
    dailyRefreshTime = UserData::Instance().GetGameTime();
    dailyData.Clear();
    Save_ShopData();
}

void UserShopData::Save_ShopData() {
    ::Save_ShopData rec;
    rec.chapterPack = chapterPack;
    rec.dailyData = dailyData;
    rec.buyIAP = buyIAP;
    rec.dailyRefreshTime = dailyRefreshTime;
    rec.ads_Box1_Time = ads_Box1_Time;
    rec.ads_Box2_Time = ads_Box2_Time;
    rec.ads_Gem_CoolTime = ads_Gem_CoolTime;
    rec.boxEliteCount = boxEliteCount;
    rec.boxSpecialCount = boxSpecialCount;
    rec.boxSpecial_EliteCount = boxSpecial_EliteCount;
    rec.ads_Gold_Count = ads_Gold_Count;
    rec.energy_buy_gem = energy_buy_gem;
    rec.energy_buy_ads = energy_buy_ads;
    rec.isFirstReward = isFirstReward;
    rec.gemPassData = gemPassData;
    rec.isGemPass_1 = isGemPass_1;
    rec.isGemPass_2 = isGemPass_2;
    SavedRecord::Save(rec);
}

void UserShopData::Load_ShopData() {
    ::Save_ShopData rec;
    if (SavedRecord::Load(rec) != RecordLoad::Loaded) return;
    chapterPack = rec.chapterPack;
    dailyData = rec.dailyData;
    buyIAP = rec.buyIAP;
    // An unset date is the minimum date: long past.
    dailyRefreshTime = rec.dailyRefreshTime.value_or(WallTime::Min());
    ads_Box1_Time = rec.ads_Box1_Time.value_or(WallTime::Min());
    ads_Box2_Time = rec.ads_Box2_Time.value_or(WallTime::Min());
    ads_Gem_CoolTime = rec.ads_Gem_CoolTime.value_or(WallTime::Min());
    boxEliteCount = rec.boxEliteCount;
    boxSpecialCount = rec.boxSpecialCount;
    boxSpecial_EliteCount = rec.boxSpecial_EliteCount;
    ads_Gold_Count = rec.ads_Gold_Count;
    energy_buy_gem = rec.energy_buy_gem;
    energy_buy_ads = rec.energy_buy_ads;
    isFirstReward = rec.isFirstReward;
    gemPassData = rec.gemPassData;
    isGemPass_1 = rec.isGemPass_1;
    isGemPass_2 = rec.isGemPass_2;
}
