/*
 * Holds the wallet, the clocks and the profile parts, and saves a record as a whole when one of
 * its fields changes. The Add functions do a saturating add and hand the result to the matching
 * setter. After loading, CheckNextDay compares the device time with the game clock, rolls the day
 * over and grants energy for the time away. Save_GameTime moves the game clock to now, so code
 * that needs the old time has to read it first.
 */
#include "profile/UserData.h"

#include <algorithm>

#include "engine/Log.h"
#include "profile/GameManager.h"
#include "profile/ProfileEvents.h"
#include "profile/ProfileServices.h"
#include "profile/ProfileTables.h"
#include "profile/SaturatingMath.h"
#include "profile/SaveBundle.h"
#include "profile/Save_GameTimeData.h"
#include "profile/Save_OfflineData.h"
#include "profile/Save_UserData.h"
#include "profile/SavedRecord.h"

namespace {

// A static inside the function is built on first use, whatever the order in which other statics
// start. It is empty until Instance() fills it, and again after ResetInstance().
std::unique_ptr<UserData>& Slot() {
    static std::unique_ptr<UserData> instance;
    return instance;
}

int EnergyMax() {
    return ProfileServices::Define("energy_max");
}

}  // namespace

UserData& UserData::Instance() {
    if (!Slot()) Slot() = std::make_unique<UserData>();
    return *Slot();
}

void UserData::ResetInstance() {
    Slot().reset();
}

// ---- records

void UserData::Load_AllData() {
    Load_UserData();
    Load_GameTime();
    // Has to follow Load_GameTime: it compares the stored start with GetGameTime(), which is
    // WallTime::Min() while no clock is loaded, so a valid start would look ahead of the clock and
    // be overwritten.
    Load_OfflineData();
    _stageData.Load_StageData();
    _equipData.Load_EquipData();
    _skillData.Load_SkillData();
    _shopData.Load_ShopData();
    _sevenMissionData.Load_SevenMissionData();
    _achieveData.Load_AchieveData();
}

void UserData::Load_UserData() {
    switch (SavedRecord::Load(wallet_)) {
        case RecordLoad::Loaded:
            return;
        case RecordLoad::SetAside:
            // A damaged wallet is not a new player: no first-start grants, no first run.
            return;
        case RecordLoad::Absent:
            break;
    }
    // The wallet's own key is skipped because its text is already known to be absent. One text
    // under another key is enough to rule out a first start.
    for (std::string_view key : SaveBundle::Keys()) {
        if (key != ::Save_UserData::Key && SavedRecord::HasText(key)) {
            engine::LogError("Save_GoodsData is missing while other records exist _ not a first start");
            return;
        }
    }
    // InitGoods saves the wallet, so the next start finds a record and does not get here again.
    InitGoods();
    isFirstGame = true;
}

void UserData::Load_GameTime() {
    SavedRecord::Load(clock_);
    // Left unset, the clock would read as WallTime::Min() and CheckNextDay would count an enormous
    // time away.
    if (!clock_.gameTime) clock_.gameTime = ProfileServices::Now();
}

void UserData::Load_OfflineData() {
    // Absent and set-aside records both start the accrual now. The start is written at once, or it
    // would move forward with each launch.
    if (SavedRecord::Load(offline_) != RecordLoad::Loaded) {
        offline_.offlineTime = ProfileServices::Now();
        Save_OfflineData();
    } else if (!offline_.offlineTime) {
        offline_.offlineTime = ProfileServices::Now();
    } else if (*offline_.offlineTime > GetGameTime()) {
        // A start ahead of the game clock would hold the accrual at 0 until the clock caught up.
        engine::LogInfo("Save_OfflineData _ offlineTime ahead of the game clock, set to it");
        offline_.offlineTime = GetGameTime();
        Save_OfflineData();
    }
}

void UserData::Save_UserData() {
    SavedRecord::Save(wallet_);
}

void UserData::Save_OfflineData() {
    SavedRecord::Save(offline_);
}

void UserData::Save_GameTime() {
    const WallTime now = ProfileServices::Now();
    if (now >= GetGameTime()) clock_.gameTime = now;
    SavedRecord::Save(clock_);
}

void UserData::InitGoods() {
    AddGoods(E_GOODS::ENERGY, EnergyMax(), true);
    AddGoods(E_GOODS::SILVER_KEY, 1, true);
}

std::string UserData::ConvertSaveData() {
    return SaveBundle::Build();
}

bool UserData::SetLoadData(std::string_view loadData) {
    if (!SaveBundle::Restore(loadData)) return false;
    ProfileServices::Events().RestartGame();
    return true;
}

// ---- wallet, level, chapters

int64_t UserData::GetGoods(E_GOODS goodsType) const {
    return wallet_.goods.Get(static_cast<int>(goodsType), 0);
}

void UserData::SetGoods(E_GOODS goodsType, int64_t value, bool save) {
    const int type = static_cast<int>(goodsType);
    if (!IsGoodsType(type)) {
        engine::LogError("Goods type " + std::to_string(type) + " does not exist");
        return;
    }
    wallet_.goods.Set(type, value);
    // Full energy needs no countdown. This changes the clock record in memory only: Save_UserData
    // below writes the wallet, and the cleared timer is stored by the next Save_GameTime.
    if (goodsType == E_GOODS::ENERGY && value >= EnergyMax()) clock_.energyTimer = 0;
    ProfileServices::Events().RedrawGoods();
    if (save) Save_UserData();
}

void UserData::AddGoods(E_GOODS goodsType, int addvalue, bool save) {
    if (!IsGoodsType(static_cast<int>(goodsType))) {
        engine::LogError("Goods type " + std::to_string(static_cast<int>(goodsType)) + " does not exist");
        return;
    }
    // Only gains count: spending 50 gold lowers the wallet and leaves GET_GOLD as it is. The
    // counters are saved here even when `save` is false and the wallet is not.
    if (addvalue > 0) {
        if (goodsType == E_GOODS::GEM) _achieveData.AddAchieveValue(E_ACHIEVE::GET_GEM, addvalue, true);
        if (goodsType == E_GOODS::GOLD) _achieveData.AddAchieveValue(E_ACHIEVE::GET_GOLD, addvalue, true);
        ProfileServices::Events().Redraw_SevenDayMission_Reddot();
    }
    SetGoods(goodsType, SaturatingMath::Add64(GetGoods(goodsType), addvalue), save);
}

bool UserData::IsEnergyMax() const {
    return GetGoods(E_GOODS::ENERGY) >= EnergyMax();
}

void UserData::AddLevel(int add, bool save) {
    SetLevel(SaturatingMath::Add32(wallet_.level, add), save);
}

void UserData::SetLevel(int value, bool save) {
    wallet_.level = value;
    if (save) Save_UserData();
}

void UserData::AddExp(int add) {
    SetExp(SaturatingMath::Add32(wallet_.exp, add));
}

void UserData::SetExp(int value) {
    wallet_.exp = value;
    Save_UserData();
}

void UserData::CheckExpLevelUp() {
    const ProfileTables& tables = ProfileServices::Tables();
    const int maxLevel = tables.GetMaxLevel();
    if (wallet_.level < maxLevel) {
        // Every row from the entry level up is tried once, in order, even after one whose requirement is
        // not met: a later row's smaller requirement still grants its level.
        for (int rowLevel = wallet_.level; rowLevel < maxLevel; ++rowLevel) {
            auto row = tables.GetLevelRow(rowLevel);
            if (!row) break;
            // The requirement has to be exceeded: at 100, an experience of 100 stays and 101 gives
            // a level and leaves 1. With rows 3 and 4 asking 100 and 50, level 3 with 80 skips row
            // 3, then row 4 raises it to level 4 and leaves 30.
            if (wallet_.exp <= row->exp) continue;
            wallet_.exp -= row->exp;
            wallet_.level += 1;
            // Not saved one by one, because Save_UserData after the loop writes level, experience
            // and goods together. The list built below is for the popup to show; granting it as
            // well would pay twice.
            AddGoods(E_GOODS::GEM, row->rewardGem, false);
            AddGoods(E_GOODS::ENERGY, row->rewardEnergy, false);
            RewardDatas rewards;
            rewards.AddRewardData(E_REWARD::GOODS, static_cast<int>(E_GOODS::GEM), row->rewardGem, 1);
            rewards.AddRewardData(E_REWARD::GOODS, static_cast<int>(E_GOODS::ENERGY), row->rewardEnergy, 1);
            ProfileServices::Events().ShowPopup_LevelUp(wallet_.level, rewards);
            ProfileServices::Events().RedrawGemPass_Reddot();
        }
        Save_UserData();
    }
    ProfileServices::Events().RedrawLevel();
}

int UserData::GetNextExp() const {
    const ProfileTables& tables = ProfileServices::Tables();
    // 0 stands for the top level and also for a missing row, so it must not be used as a divisor
    // unchecked.
    if (wallet_.level >= tables.GetMaxLevel()) return 0;
    auto row = tables.GetLevelRow(wallet_.level);
    return row ? row->exp : 0;
}

void UserData::SetSelectChapter(int chap) {
    wallet_.selectChapter = chap;
    Save_UserData();
}

void UserData::SetMaxChapter(int chap) {
    wallet_.maxChapter = chap;
    Save_UserData();
}

void UserData::AddMaxChapter(int add) {
    SetMaxChapter(SaturatingMath::Add32(wallet_.maxChapter, add));
}

void UserData::SetBoosterAds(bool on) {
    wallet_.isBoostAds = on;
    Save_UserData();
}

void UserData::SetReview(bool done) {
    wallet_.isReview = done;
    Save_UserData();
}

// ---- clock and energy

WallTime UserData::SetGameTime(WallTime time) {
    clock_.gameTime = time;
    return time;
}

void UserData::AddEnergyTimer(int add, bool save) {
    SetEnergyTimer(SaturatingMath::Add32(clock_.energyTimer, add), save);
}

void UserData::SetEnergyTimer(int value, bool save) {
    clock_.energyTimer = value;
    if (save) Save_GameTime();
}

void UserData::GamePlayNextDay() {
    const WallTime now = ProfileServices::Now();
    // Compares day numbers, not elapsed time: a few minutes across midnight are a new day, while a
    // device date equal to or behind the game clock changes nothing.
    if (now.DayNumber() <= GetGameTime().DayNumber()) return;
    // The new day starts now: what the reset stamps (the daily draw) must not carry yesterday's clock, or
    // the shop would find a whole day gone later today and draw again. Both callers write the clock next.
    clock_.gameTime = now;
    // Only the two daily marks are reset. offlineTime stays as it is, so the offline accrual runs
    // on across midnight.
    SetOfflineFastAds(false);
    SetOfflineFastCount(0);
    _shopData.InitNextDay();
}

void UserData::CheckNextDay() {
    const WallTime now = ProfileServices::Now();
    // With the device clock set back, the time away would be negative, so nothing is granted and
    // the game clock stays.
    if (now < GetGameTime()) return;
    // Has to be measured before GamePlayNextDay, which may set the game clock to now and would
    // leave a difference of 0.
    const int64_t away = now.Seconds() - GetGameTime().Seconds();
    GamePlayNextDay();
    // Every path ends by moving the clock to now, so a second catch-up (or the next tick) neither rolls
    // the day over again nor repeats the energy grant.
    const int64_t energy = GetGoods(E_GOODS::ENERGY);
    const int max = EnergyMax();
    const int64_t interval = ProfileServices::Define("energy_charge_time");
    if (energy >= max) {
        Save_GameTime();
        return;
    }
    if (interval <= 0) {
        engine::LogErrorOnce("energy_charge_time",
                             "energy_charge_time must be above 0 _ no energy regeneration");
        Save_GameTime();
        return;
    }
    // The timer holds the seconds left until the next point: with 200 left and 50 away, 150 remain
    // and no point is due.
    if (away < clock_.energyTimer) {
        clock_.energyTimer -= static_cast<int>(away);
        Save_GameTime();
        return;
    }
    // The running timer yields the first point and each full interval after it one more. With 100
    // left, an interval of 300 and 750 away, steps is 2 and three points are due, at 100, 400 and
    // 700. The next falls at 1000, so the timer becomes 100 + 900 - 750 = 250.
    const int64_t steps = (away - clock_.energyTimer) / interval;
    const int64_t add = steps + 1;
    if (energy + add < max) {
        int64_t timer = clock_.energyTimer + interval * (steps + 1) - away;
        clock_.energyTimer = static_cast<int>(timer < 0 ? interval : timer);
        AddGoods(E_GOODS::ENERGY, static_cast<int>(add), true);
    } else {
        // Reaching the maximum exactly ends here too. With 18 of 20 and four points due, energy is
        // set to 20 instead of 22 and the countdown stops.
        clock_.energyTimer = 0;
        SetGoods(E_GOODS::ENERGY, max, true);
    }
    // The timer was worked out relative to now, so it is stored together with the clock that this
    // call moves to now.
    Save_GameTime();
}

// ---- offline time

void UserData::SetOfflineTime() {
    // Taken from the game clock, which GetOffline_Time also measures against, so the accrual
    // starts at exactly 0.
    offline_.offlineTime = GetGameTime();
    Save_OfflineData();
}

int UserData::GetOffline_Time() const {
    const int64_t seconds = GetGameTime().Seconds() - GetOfflineDate().Seconds();
    // A negative setting becomes 0, since std::clamp needs its upper bound not to be below the
    // lower one. With a cap of 3600, 5000 seconds count as 3600, and a start ahead of the clock
    // counts as 0.
    const int64_t cap = std::max(0, ProfileServices::Define("offline_max_time"));
    return static_cast<int>(std::clamp<int64_t>(seconds, 0, cap));
}

void UserData::SetOfflineFastAds(bool used) {
    offline_.isOfflineFastAds = used;
    Save_OfflineData();
}

void UserData::SetOfflineFastCount(int count) {
    offline_.offlineFastCount = count;
    Save_OfflineData();
}

void UserData::AddOfflineFastCount(int add) {
    SetOfflineFastCount(SaturatingMath::Add32(offline_.offlineFastCount, add));
}

int UserData::GetOfflineFastRemainCount() const {
    // The count can exceed the limit, for example when 3 are used and the setting is 2; the result
    // is then 0, not -1.
    return std::max(0, ProfileServices::Define("quick_offline_cnt") - offline_.offlineFastCount);
}

// ---- granting

void UserData::SetReward(const std::vector<RewardDatas::Entry>& list) {
    // Entries are pointers and may be empty; those are skipped.
    for (const RewardDatas::Entry& r : list)
        if (r) SetReward(*r);
}

void UserData::SetReward(const std::vector<RewardData>& list) {
    for (const RewardData& r : list) SetReward(r);
}

void UserData::SetReward(const RewardDatas& rewards) {
    SetReward(rewards.GetRewardDatas());
}

void UserData::SetReward(const RewardData& reward) {
    SetReward(reward.GetType(), reward.GetIdx(), reward.GetValueInt(), reward.GetGrade());
}

void UserData::SetReward(E_REWARD rType, int rIdx, int value, int grade) {
    SetReward(static_cast<int>(rType), rIdx, value, grade);
}

// The other overloads all end here. The switch has no default, so a type without a case changes
// nothing and is not logged.
void UserData::SetReward(int rType, int rIdx, int value, int grade) {
    switch (static_cast<E_REWARD>(rType)) {
        case E_REWARD::GOODS:
            if (!IsGoodsType(rIdx)) {
                engine::LogError("Reward of goods type " + std::to_string(rIdx) + " ignored");
                return;
            }
            AddGoods(static_cast<E_GOODS>(rIdx), value, true);
            return;
        case E_REWARD::EXP:
            // Adds experience without raising the level; that takes a call to CheckExpLevelUp.
            wallet_.exp = SaturatingMath::Add32(wallet_.exp, value);
            Save_UserData();
            return;
        case E_REWARD::BOX:
            return;
        case E_REWARD::EQUIP: {
            // One item per unit of the amount (a merged bundle may carry several).
            const int count = std::clamp(value, 1, static_cast<int>(UserEquipData::kMaxInventory));
            for (int i = 0; i < count; ++i) {
                // Each unit needs its own object. The inventory holds shared pointers and
                // RemoveInvenItem finds items by pointer, so a shared object would be one item
                // listed several times.
                auto item = std::make_shared<::EquipData>();
                item->SetData(rIdx, 1, grade, false);
                _equipData.AddInven(item, false);
            }
            // One save for the whole batch, as AddInven was told not to save for each item.
            _equipData.Save_EquipData();
            return;
        }
        case E_REWARD::SCROLL:
            if (rIdx == kRandomRewardIdx) {
                // Random kinds: split into real kinds, since no slot uses a scroll of kind 99.
                SetReward(GameManager::GetScrollRandom(rType, rIdx, value));
                return;
            }
            _equipData.AddScroll(rIdx, value);
            return;
    }
}
