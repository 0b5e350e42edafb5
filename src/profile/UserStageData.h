#pragma once

#include <memory>
#include <vector>

#include "profile/IdxLevelData.h"
#include "profile/Save_UserStageData.h"

// The run in progress. Written to "Save_StageData" only at its save points (a new run, the next stage,
// the end of the run), so a continued run restarts the stage it was saved at; setters write nothing.
class UserStageData {
  public:
    using Ball = std::shared_ptr<IdxLevelData>;
    static constexpr size_t kMaxListEntries = ::Save_UserStageData::kMaxListEntries;

    // A stored run exists.
    bool IsReloadStage() const { return record_.chapter != 0 && record_.stage != 0; }
    // Begins a new run with its starting balls and the player's total health and attack; saves.
    void StartNewStage(int chap, int stage, bool isFirstGame);
    // Ends the run; saves.
    void RemoveStageData();

    void Save_StageData();
    void Load_StageData();

    void SetStage(int chap, int stage_) {
        record_.chapter = chap;
        record_.stage = stage_;
    }
    int GetChapter() const { return record_.chapter; }
    int GetStage() const { return record_.stage; }
    void AddStageExp(int add);
    void SetStageExp(int v) { record_.reward_Exp = v; }
    int GetStageExp() const { return record_.reward_Exp; }
    void AddStageGold(int add);
    void SetStageGold(int v) { record_.reward_Gold = v; }
    int GetStageGold() const { return record_.reward_Gold; }
    void SetPlayerHP(int v) { record_.hp = v; }
    int GetPlayerHP() const { return record_.hp; }
    void SetPlayerMaxHP(int v) { record_.maxHp = v; }
    int GetPlayerMaxHP() const { return record_.maxHp; }
    void SetPlayerAtk(int v) { playerAtk = v; }
    int GetPlayerAtk() const { return playerAtk; }
    void SetRevive() { record_.isRevive = true; }
    bool IsRevive() const { return record_.isRevive; }
    void SetEquipRevive() { record_.isEquipRevive = true; }
    bool IsEquipRevive() const { return record_.isEquipRevive; }
    bool IsFirstGame() const { return record_.isFirstGame; }

    void AddBall(int ballIdx, int level);
    void RemoveBall(const Ball& data);
    void InitBallCount();
    std::vector<Ball>& GetList_Ball() { return record_.list_Ball; }
    std::vector<int>& GetList_Relic() { return record_.list_Relic; }
    // Appends the relic, then applies its immediate effect on the battle.
    void AddRelic(int relicIdx);
    bool IsRelic(int relicIdx) const;

  private:
    ::Save_UserStageData record_;
    int playerAtk = 0;  // recomputed when a run starts or is continued, never saved
};
