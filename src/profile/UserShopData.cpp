/*
 * Keeps the shop's timers, counters and daily offers in one record that is saved as a whole. A day
 * roll-over refills the counters and then redraws the offers, each slot taking its reward from the
 * tables and its discount from a weighted roll. Draw countdowns are stepped here, and the caller
 * gets back how many guaranteed items to hand out. Methods with a save flag can change several
 * fields first and leave the write to a later save of the same record.
 */
#include "profile/UserShopData.h"

#include <algorithm>
#include <array>

#include "engine/Log.h"
#include "engine/Random.h"
#include "profile/ProfileServices.h"
#include "profile/ProfileTables.h"
#include "profile/SaturatingMath.h"
#include "profile/SavedRecord.h"
#include "profile/UserData.h"

namespace {

// Paired by index with the weight keys below: entry i is the percentage granted when weight i
// wins, so both arrays must change together.
constexpr std::array<int, 7> kDiscounts = {20, 30, 40, 50, 60, 70, 80};
constexpr std::array<const char*, 7> kDiscountWeights = {
    "discount_percent_20", "discount_percent_30", "discount_percent_40", "discount_percent_50",
    "discount_percent_60", "discount_percent_70", "discount_percent_80"};
// A group whose ratios fall short of 100 can miss; a few more rolls keep the slot on offer.
constexpr int kDrawTries = 8;
constexpr int64_t kDaySeconds = 86400;

// Clamped at 0, so a moment already past never shows as a negative wait.
int64_t SecondsUntil(WallTime until, WallTime from) {
    return std::max<int64_t>(0, until.Seconds() - from.Seconds());
}

}  // namespace

// With these dates a fresh profile has both ad boxes open, no wait on the ad slot and a daily draw
// due.
UserShopData::UserShopData() {
    // Never set reads and writes as the minimum date: long past.
    for (auto* date : {&record_.dailyRefreshTime, &record_.ads_Box1_Time, &record_.ads_Box2_Time,
                       &record_.ads_Gem_CoolTime})
        *date = WallTime::Min();
}

WallTime UserShopData::GameClock() {
    return UserData::Instance().GetGameTime();
}

// ---- day roll-over and the daily shop

void UserShopData::InitNextDay() {
    record_.energy_buy_gem = ProfileServices::Define("energy_get_gem_dailycnt");
    record_.energy_buy_ads = ProfileServices::Define("energy_get_ads_dailycnt");
    record_.ads_Gold_Count = 0;
    Save_ShopData();
    SetDailyRefresh();
}

bool UserShopData::IsDailyRefresh() const {
    if (record_.dailyData.Size() < static_cast<size_t>(kDailySlots)) return true;
    // Exactly 24 hours is enough: a draw at 09:00 is due again at 09:00 the next day. A clock set
    // back before the last draw gives a negative difference, which is not due.
    return GameClock().Seconds() - GetDailyRefreshTime().Seconds() >= kDaySeconds;
}

void UserShopData::SetDailyRefresh() {
    record_.dailyRefreshTime = GameClock();
    // The buy counts live inside the slot records, so clearing them also resets the claims. A slot
    // that then draws nothing stays absent instead of keeping its old offer.
    record_.dailyData.Clear();
    int total = 0;
    for (const char* key : kDiscountWeights)
        total = SaturatingMath::Add32(total, ProfileServices::Define(key));
    for (int slot = 1; slot <= kDailySlots; ++slot) DrawDailySlot(slot, total);
    Save_ShopData();
}

void UserShopData::DrawDailySlot(int slot, int discountTotal) {
    const ProfileTables& tables = ProfileServices::Tables();
    const auto row = tables.GetShopDailyRow(slot);
    if (!row) {
        engine::LogErrorOnce(
            "ShopDaily_" + std::to_string(slot),
            "ShopDaily: no row for slot " + std::to_string(slot) + " _ the slot stays empty");
        return;
    }
    ShopDailyData data;
    // The ad slot skips the random group and the discount roll: it offers the row's own reward at
    // the full valueMax, which the half-open amount range of the other slots never reaches.
    if (slot == kAdsSlot) {
        data.SetData(row->rewardType, row->rewardIdx, row->valueMax, 1, kAdsSlotPriceType, 5, 0);
        record_.dailyData.Set(slot, data);
        return;
    }
    std::optional<ProfileTables::RandomPick> pick;
    // Stops at the first pick. If a roll misses half the time, all eight miss about once in 256
    // draws.
    for (int i = 0; i < kDrawTries && !pick; ++i) pick = tables.GetRandomData(row->rewardIdx);
    if (!pick) {
        engine::LogErrorOnce("ShopDaily_group_" + std::to_string(row->rewardIdx),
                             "ShopDaily: slot " + std::to_string(slot) + " draws nothing from Random group " +
                                 std::to_string(row->rewardIdx) + " _ the slot stays empty");
        return;
    }
    const int value = engine::Random::Range(row->valueMin, row->valueMax);
    const float r = engine::Random::Range(0.0f, static_cast<float>(std::max(0, discountTotal)));
    int discount = 0;
    float sum = 0;
    // Walks the running sum until it passes the roll. With weights 50, 20, 10, 10, 5, 3, 2 and a
    // roll of 65, the sums go 50, 70, so the second entry wins and the discount is 30. The strict
    // comparison means a weight of 0 can never win, and when all weights are 0 the discount stays
    // 0.
    for (size_t i = 0; i < kDiscounts.size(); ++i) {
        sum += static_cast<float>(std::max(0, ProfileServices::Define(kDiscountWeights[i])));
        if (r < sum) {
            discount = kDiscounts[i];
            break;
        }
    }
    data.SetData(pick->rewardType, pick->rewardIdx, value, pick->grade, pick->priceType, pick->priceValue,
                 discount);
    record_.dailyData.Set(slot, data);
}

void UserShopData::SetShopDailyBuy(int idx) {
    ShopDailyData* data = record_.dailyData.Find(idx);
    if (!data) return;
    data->SetBuyCount(SaturatingMath::Add32(data->GetBuyCount(), 1));
    Save_ShopData();
}

// ---- the ad slot's cool-down

void UserShopData::SetAdsGemCoolTime() {
    record_.ads_Gem_CoolTime = GameClock();
    // Written at once: a restart must not clear the cool-down.
    Save_ShopData();
}

int64_t UserShopData::GetAdsGemRemainTime() const {
    const WallTime stamp = record_.ads_Gem_CoolTime.value_or(WallTime::Min());
    // The stored stamp is the claim itself, not the end of the wait, so the 300 seconds are added
    // here: 120 seconds after a claim, 180 remain.
    return SecondsUntil(stamp.AddSeconds(kAdsGemCoolSeconds), GameClock());
}

// ---- the free ad boxes

void UserShopData::SetBoxAds(int boxIdx) {
    const auto hours = [](const char* key) {
        // Widened before multiplying, so a large hour count cannot overflow int. Unlike the ad
        // slot's stamp, the box fields hold the time the wait ends.
        return static_cast<int64_t>(ProfileServices::Define(key)) * 3600;
    };
    if (boxIdx == kBoxAds1)
        record_.ads_Box1_Time = GameClock().AddSeconds(hours("ads_shop_box1_cooltime"));
    else if (boxIdx == kBoxAds2)
        record_.ads_Box2_Time = GameClock().AddSeconds(hours("ads_shop_box2_cooltime"));
    Save_ShopData();
}

bool UserShopData::IsBoxAds(int boxIdx) const {
    if (boxIdx == kBoxAds1) return record_.ads_Box1_Time.value_or(WallTime::Min()) < GameClock();
    if (boxIdx == kBoxAds2) return record_.ads_Box2_Time.value_or(WallTime::Min()) < GameClock();
    return false;
}

int64_t UserShopData::GetRemainTime(int boxIdx) const {
    if (IsBoxAds(boxIdx)) return 0;
    const auto& time = boxIdx == kBoxAds1 ? record_.ads_Box1_Time : record_.ads_Box2_Time;
    return SecondsUntil(time.value_or(WallTime::Min()), GameClock());
}

int64_t UserShopData::GetSpecial_RemainTime() const {
    return SecondsUntil(ProfileServices::Tables().GetTimeDate("shop_s_pack"), GameClock());
}

// ---- daily counters

void UserShopData::SetAdsGoldCount(int count) {
    record_.ads_Gold_Count = count;
    Save_ShopData();
}

void UserShopData::AddEnergyBuy_Gem(int add, bool save) {
    // Lowering the counter is done with a negative add. With save false the change stays in memory
    // until the next write of the record.
    SetEnergyBuy_Gem(SaturatingMath::Add32(record_.energy_buy_gem, add), save);
}

void UserShopData::SetEnergyBuy_Gem(int value, bool save) {
    record_.energy_buy_gem = value;
    if (save) Save_ShopData();
}

void UserShopData::AddEnergyBuy_Ads(int add, bool save) {
    SetEnergyBuy_Ads(SaturatingMath::Add32(record_.energy_buy_ads, add), save);
}

void UserShopData::SetEnergyBuy_Ads(int value, bool save) {
    record_.energy_buy_ads = value;
    if (save) Save_ShopData();
}

// ---- countdowns

void UserShopData::AddBoxEliteCount(int add) {
    SetBoxEliteCount(SaturatingMath::Add32(record_.boxEliteCount, add));
}

void UserShopData::SetBoxEliteCount(int value) {
    record_.boxEliteCount = value;
    Save_ShopData();
}

void UserShopData::AddSpecialCount(int add, bool save) {
    SetSpecialCount(SaturatingMath::Add32(record_.boxSpecialCount, add), save);
}

void UserShopData::SetSpecialCount(int value, bool save) {
    record_.boxSpecialCount = value;
    if (save) Save_ShopData();
}

void UserShopData::AddSpecial_EliteCount(int add, bool save) {
    SetSpecial_EliteCount(SaturatingMath::Add32(record_.boxSpecial_EliteCount, add), save);
}

void UserShopData::SetSpecial_EliteCount(int value, bool save) {
    record_.boxSpecial_EliteCount = value;
    if (save) Save_ShopData();
}

int UserShopData::TakeBoxElite() {
    // Testing for less than 2 makes the call that finds 1 the winning one: from 10, nine calls
    // lower the count to 1 and return 0, and the tenth returns 1 and restarts at 10. A count of 0
    // or below wins at once.
    if (record_.boxEliteCount < 2) {
        SetBoxEliteCount(kBoxEliteEvery);
        return 1;
    }
    AddBoxEliteCount(-1);
    return 0;
}

UserShopData::SpecialPicks UserShopData::TakeSpecialPicks(int draws) {
    SpecialPicks picks;
    if (draws == 1) {
        // The steps pass save false so that the one write at the end stores both countdowns
        // together. A single draw gives at most one guaranteed item: when the S-grade one falls,
        // the elite countdown waits for the next draw.
        AddSpecialCount(-1, false);
        if (record_.boxSpecialCount <= 0) {
            AddSpecialCount(kSpecialSGradeEvery, false);
            picks.sGrade = 1;
        } else {
            AddSpecial_EliteCount(-1, false);
            if (record_.boxSpecial_EliteCount <= 0) {
                AddSpecial_EliteCount(kSpecialEliteEvery, false);
                picks.elite = 1;
            }
        }
    } else {
        // This branch never touches the elite countdown. From 50, five ten-draws lower the S-grade
        // count to 0, so the fifth gives both items and the count returns to 50.
        picks.elite = 1;
        AddSpecialCount(-draws, false);
        if (record_.boxSpecialCount <= 0) {
            AddSpecialCount(kSpecialSGradeEvery, false);
            picks.sGrade = 1;
        }
    }
    Save_ShopData();
    return picks;
}

// ---- packs, first reward, gem pass

void UserShopData::SetFirstReward(bool collected) {
    record_.isFirstReward = collected;
    Save_ShopData();
}

bool UserShopData::IsGemPass_Get(const std::string& key, int level) const {
    const OrderedMap<int, bool>* track = record_.gemPassData.Find(key);
    return track && track->Get(level, false);
}

void UserShopData::SetGemPass_Get(const std::string& key, int level, bool get) {
    if (!::Save_ShopData::IsGemPassKey(key)) {
        engine::LogError("SetGemPass_Get: unknown gem-pass key \"" + key + "\" _ nothing stored");
        return;
    }
    OrderedMap<int, bool>* track = record_.gemPassData.Find(key);
    // The track is created on its first claim, and the pointer must refer to the stored map for
    // the mark below to be saved.
    if (!track) track = &record_.gemPassData.Set(key, {});
    track->Set(level, get);
    Save_ShopData();
}

void UserShopData::Save_ShopData() {
    SavedRecord::Save(record_);
}

void UserShopData::Load_ShopData() {
    SavedRecord::Load(record_);
}
