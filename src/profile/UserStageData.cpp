/*
 * Keeps the state of one run in a single record that is reset, changed in memory and saved as a
 * whole. StartNewStage fills the record in a fixed order, with the counters first, then the balls
 * chosen by the active abilities, then health, and saves last so that the stored run is complete.
 * Changes made later through the other methods stay in memory until something calls
 * Save_StageData. Attack is held outside the record and does not travel with it.
 */
#include "profile/UserStageData.h"

#include <algorithm>

#include "engine/Log.h"
#include "profile/GameManager.h"
#include "profile/ProfileEvents.h"
#include "profile/ProfileServices.h"
#include "profile/SaturatingMath.h"
#include "profile/Save_UserStageData.h"
#include "profile/SavedRecord.h"
#include "profile/UserData.h"

namespace {

// Ball kinds of the starting set.
constexpr int kNormal = 1, kSpear = 2, kIce = 5, kFire = 6, kSpark = 7, kVampire = 8, kBomb = 9, kMeteor = 17;

int LevelFrom(int ability) {
    return GameManager::IsAbilityActive(ability) ? GameManager::GetAbilityValue(ability) : 1;
}

}  // namespace

void UserStageData::StartNewStage(int chap, int stage_, bool isFirstGame_) {
    record_.chapter = chap;
    record_.stage = stage_;
    record_.reward_Exp = 0;
    record_.reward_Gold = 0;
    record_.isRevive = false;
    record_.isEquipRevive = false;
    record_.isFirstGame = isFirstGame_;
    record_.list_Ball.clear();

    // Ability 10033 replaces the two normal balls, so the level from 10015 has no effect while it
    // is active.
    if (GameManager::IsAbilityActive(10033)) {
        AddBall(kMeteor, 1);
        AddBall(kMeteor, 1);
    } else {
        const int level = LevelFrom(10015);
        AddBall(kNormal, level);
        AddBall(kNormal, level);
    }
    AddBall(kSpear, LevelFrom(10016));
    struct Extra {
        int countAbility, kind, levelAbility;
    };
    // A level ability of 0 means the kind always starts at level 1.
    static constexpr Extra kExtras[] = {{10028, kIce, 10017},
                                        {10029, kFire, 10019},
                                        {10030, kSpark, 10018},
                                        {10031, kVampire, 0},
                                        {10032, kBomb, 0}};
    // If 10028 is active with value 2 and 10017 is inactive, two ice balls are added at level 1. A
    // count of 0 adds none.
    for (const Extra& e : kExtras) {
        if (!GameManager::IsAbilityActive(e.countAbility)) continue;
        const int count = GameManager::GetAbilityValue(e.countAbility);
        const int level = e.levelAbility ? LevelFrom(e.levelAbility) : 1;
        for (int i = 0; i < count; ++i) AddBall(e.kind, level);
    }

    UserEquipData& equip = UserData::Instance().EquipData();
    // One computed total sets both fields, so a run starts at full health.
    record_.hp = record_.maxHp = equip.GetPlayerHP(true);
    playerAtk = equip.GetPlayerAtk(true);
    Save_StageData();
}

void UserStageData::RemoveStageData() {
    record_ = {};
    playerAtk = 0;
    Save_StageData();
}

void UserStageData::AddStageExp(int add) {
    record_.reward_Exp = SaturatingMath::Add32(record_.reward_Exp, add);
}

void UserStageData::AddStageGold(int add) {
    record_.reward_Gold = SaturatingMath::Add32(record_.reward_Gold, add);
}

// Each call makes a new object, so two balls of the same kind and level remain separate entries. A
// full list drops the ball with only a log line; the caller gets no result to check.
void UserStageData::AddBall(int ballIdx, int level) {
    if (record_.list_Ball.size() >= kMaxListEntries) {
        engine::LogError("Run ball list full _ ball " + std::to_string(ballIdx) + " not added");
        return;
    }
    record_.list_Ball.push_back(std::make_shared<IdxLevelData>(ballIdx, level));
}

void UserStageData::RemoveBall(const Ball& data) {
    // The search compares pointers, not contents: pass a handle taken from the list. Another ball
    // with the same kind and level does not match, and a handle that is not in the list changes
    // nothing.
    auto it = std::find(record_.list_Ball.begin(), record_.list_Ball.end(), data);
    if (it != record_.list_Ball.end()) record_.list_Ball.erase(it);
}

void UserStageData::InitBallCount() {
    for (const Ball& b : record_.list_Ball) b->SetCount(0);
}

void UserStageData::AddRelic(int relicIdx) {
    if (record_.list_Relic.size() >= kMaxListEntries) {
        engine::LogError("Run relic list full _ relic " + std::to_string(relicIdx) + " not added");
        return;
    }
    // The relic joins the list before its effect runs, so IsRelic already finds it during the
    // events below. Duplicates are kept, and each one applies its effect again.
    record_.list_Relic.push_back(relicIdx);
    ProfileEvents& events = ProfileServices::Events();
    switch (relicIdx) {
        case 101:
            events.AddMaxHP(GameManager::GetRelicValue(101));
            break;
        case 102:
        case 103:
        case 207:
            events.RedrawBall();
            break;
        case 208:
            // The limit comes from an ability value, not from the relic's own: a value of 3 sets
            // 4.
            events.SetTrashMaxCount(GameManager::GetAbilityValue(117) + 1);
            break;
        case 301:
            events.SetPegDurable(GameManager::GetAbilityValue(107));
            break;
        default:
            break;
    }
}

bool UserStageData::IsRelic(int relicIdx) const {
    return std::find(record_.list_Relic.begin(), record_.list_Relic.end(), relicIdx) !=
           record_.list_Relic.end();
}

void UserStageData::Save_StageData() {
    SavedRecord::Save(record_);
}

void UserStageData::Load_StageData() {
    // Only the record is loaded; playerAtk keeps its old value until SetPlayerAtk is called.
    SavedRecord::Load(record_);
}
