#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/RewardData.h"
#include "profile/OrderedMap.h"
#include "profile/ProfileEnums.h"
#include "profile/Save_GameTimeData.h"
#include "profile/Save_OfflineData.h"
#include "profile/Save_UserData.h"
#include "profile/UserAchieveData.h"
#include "profile/UserEquipData.h"
#include "profile/UserSevenMissionData.h"
#include "profile/UserShopData.h"
#include "profile/UserSkillData.h"
#include "profile/UserStageData.h"
#include "profile/WallTime.h"

// The one owner of the player's progress: wallet, level and experience, chapter marks, the energy timer,
// the game clock with its day roll-over, the offline start time and a few flags, plus the six profile parts.
// Every change is written at once to its record (staged in the preference store; the frame loop commits
// the frame's writes together), and the screens that depend on a change are notified (ProfileEvents).
// Main thread only.
class UserData {
  public:
    static UserData& Instance();
    // Drops the profile so the next Instance() builds a fresh one (tests; references to the old one die).
    static void ResetInstance();

    UserEquipData& EquipData() { return _equipData; }
    UserStageData& StageData() { return _stageData; }
    UserSkillData& SkillData() { return _skillData; }
    UserShopData& ShopData() { return _shopData; }
    UserSevenMissionData& SevenMissionData() { return _sevenMissionData; }
    UserAchieveData& AchieveData() { return _achieveData; }

    // Records. Load_AllData reads the nine in their fixed order; callers follow it with CheckNextDay.
    void Load_AllData();
    void Load_UserData();
    void Load_GameTime();
    void Load_OfflineData();
    void Save_UserData();
    void Save_OfflineData();
    // Moves the clock to now and writes it with the timer; while the device clock is behind the game
    // clock, the clock stays where it is (it never moves backwards) and only the timer is written.
    void Save_GameTime();
    // First-start wallet: energy_max energy and one silver key, written.
    void InitGoods();

    // Cloud bundle: every stored record, as one JSON object.
    std::string ConvertSaveData();
    // Validates the whole bundle; only when all of it is sound are its records written (in one commit)
    // and the game restarted. Returns false, with nothing written, when it is refused.
    bool SetLoadData(std::string_view loadData);

    // Wallet ("Save_GoodsData" when `save`).
    int64_t GetGoods(E_GOODS goodsType) const;
    void SetGoods(E_GOODS goodsType, int64_t value, bool save = true);
    // A negative value spends (callers check funds first). Saturates instead of overflowing.
    void AddGoods(E_GOODS goodsType, int addvalue, bool save = true);
    bool IsEnergyMax() const;

    int GetLevel() const { return wallet_.level; }
    void AddLevel(int add, bool save = true);
    void SetLevel(int value, bool save = true);
    int GetExp() const { return wallet_.exp; }
    void AddExp(int add);  // saves; never levels up
    void SetExp(int value);
    // Turns experience into levels, one level-up popup page each.
    void CheckExpLevelUp();
    int GetNextExp() const;
    int GetSelectChapter() const { return wallet_.selectChapter; }
    void SetSelectChapter(int chap);
    int GetMaxChapter() const { return wallet_.maxChapter; }
    void SetMaxChapter(int chap);
    void AddMaxChapter(int add);

    bool IsRemoveAds() const { return wallet_.isRemoveAds; }
    bool IsBoosterAds() const { return wallet_.isBoostAds; }
    void SetBoosterAds(bool on);
    bool IsReview() const { return wallet_.isReview; }
    void SetReview(bool done);
    // Run-time only: no wallet record existed at load (the very first start).
    bool IsFirstGame() const { return isFirstGame; }

    // Clock and energy.
    WallTime GetGameTime() const { return clock_.gameTime.value_or(WallTime::Min()); }
    WallTime SetGameTime(WallTime time);  // developer tools: overwrites, saves nothing
    int GetEnergyTimer() const { return clock_.energyTimer; }
    void AddEnergyTimer(int add, bool save);
    void SetEnergyTimer(int value, bool save);
    // Day roll-over when the device date is past the game clock's date.
    void GamePlayNextDay();
    // Catch-up after start-up, a restart or a resume: day roll-over and energy for the time away.
    void CheckNextDay();

    // Offline time ("Save_OfflineData").
    WallTime GetOfflineDate() const { return offline_.offlineTime.value_or(WallTime::Min()); }
    void SetOfflineTime();
    int GetOffline_Time() const;
    bool IsOfflineFastAds() const { return offline_.isOfflineFastAds; }
    void SetOfflineFastAds(bool used);
    int GetOfflineFastCount() const { return offline_.offlineFastCount; }
    void SetOfflineFastCount(int count);
    void AddOfflineFastCount(int add);
    int GetOfflineFastRemainCount() const;

    // Granting. Callers grant first and then open a popup that only displays.
    void SetReward(const std::vector<RewardDatas::Entry>& list);
    void SetReward(const std::vector<RewardData>& list);  // box draws
    void SetReward(const RewardDatas& rewards);
    void SetReward(const RewardData& reward);
    void SetReward(E_REWARD rType, int rIdx, int value, int grade);
    void SetReward(int rType, int rIdx, int value, int grade);

  private:
    // The three records this class writes; both clocks are set at load.
    ::Save_UserData wallet_;
    ::Save_GameTimeData clock_;
    ::Save_OfflineData offline_;
    bool isFirstGame = false;

    UserEquipData _equipData;
    UserStageData _stageData;
    UserSkillData _skillData;
    UserShopData _shopData;
    UserSevenMissionData _sevenMissionData;
    UserAchieveData _achieveData;
};
