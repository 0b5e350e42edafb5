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
    chapter = chap;
    stage = stage_;
    reward_Exp = 0;
    reward_Gold = 0;
    isRevive = false;
    isEquipRevive = false;
    isFirstGame = isFirstGame_;
    list_Ball.clear();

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
    for (const Extra& e : kExtras) {
        if (!GameManager::IsAbilityActive(e.countAbility)) continue;
        const int count = GameManager::GetAbilityValue(e.countAbility);
        const int level = e.levelAbility ? LevelFrom(e.levelAbility) : 1;
        for (int i = 0; i < count; ++i) AddBall(e.kind, level);
    }

    UserEquipData& equip = UserData::Instance().EquipData();
    hp = maxHp = equip.GetPlayerHP(true);
    playerAtk = equip.GetPlayerAtk(true);
    Save_StageData();
}

void UserStageData::RemoveStageData() {
    chapter = stage = reward_Exp = reward_Gold = hp = maxHp = playerAtk = 0;
    isRevive = isEquipRevive = isFirstGame = false;
    list_Ball.clear();
    list_Relic.clear();
    Save_StageData();
}

void UserStageData::AddStageExp(int add) {
    reward_Exp = SaturatingMath::Add32(reward_Exp, add);
}

void UserStageData::AddStageGold(int add) {
    reward_Gold = SaturatingMath::Add32(reward_Gold, add);
}

void UserStageData::AddBall(int ballIdx, int level) {
    if (list_Ball.size() >= kMaxListEntries) {
        engine::LogError("Run ball list full _ ball " + std::to_string(ballIdx) + " not added");
        return;
    }
    list_Ball.push_back(std::make_shared<IdxLevelData>(ballIdx, level));
}

void UserStageData::RemoveBall(const Ball& data) {
    auto it = std::find(list_Ball.begin(), list_Ball.end(), data);
    if (it != list_Ball.end()) list_Ball.erase(it);
}

void UserStageData::InitBallCount() {
    for (const Ball& b : list_Ball) b->SetCount(0);
}

void UserStageData::AddRelic(int relicIdx) {
    if (list_Relic.size() >= kMaxListEntries) {
        engine::LogError("Run relic list full _ relic " + std::to_string(relicIdx) + " not added");
        return;
    }
    list_Relic.push_back(relicIdx);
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
    return std::find(list_Relic.begin(), list_Relic.end(), relicIdx) != list_Relic.end();
}

void UserStageData::Save_StageData() {
    ::Save_UserStageData rec;
    rec.chapter = chapter;
    rec.stage = stage;
    rec.reward_Exp = reward_Exp;
    rec.reward_Gold = reward_Gold;
    rec.hp = hp;
    rec.maxHp = maxHp;
    rec.isRevive = isRevive;
    rec.isEquipRevive = isEquipRevive;
    rec.isFirstGame = isFirstGame;
    for (const Ball& b : list_Ball) rec.list_Ball.push_back(*b);
    rec.list_Relic = list_Relic;
    SavedRecord::Save(rec);
}

void UserStageData::Load_StageData() {
    ::Save_UserStageData rec;
    if (SavedRecord::Load(rec) != RecordLoad::Loaded) return;
    chapter = rec.chapter;
    stage = rec.stage;
    reward_Exp = rec.reward_Exp;
    reward_Gold = rec.reward_Gold;
    hp = rec.hp;
    maxHp = rec.maxHp;
    isRevive = rec.isRevive;
    isEquipRevive = rec.isEquipRevive;
    isFirstGame = rec.isFirstGame;
    list_Ball.clear();
    for (const IdxLevelData& b : rec.list_Ball) list_Ball.push_back(std::make_shared<IdxLevelData>(b));
    list_Relic = rec.list_Relic;
}
