#pragma once

#include <memory>
#include <vector>

#include "profile/IdxLevelData.h"

// The run in progress. Written to "Save_StageData" only at its save points (a new run, the next stage,
// the end of the run), so a continued run restarts the stage it was saved at; setters write nothing.
class UserStageData {
  public:
    using Ball = std::shared_ptr<IdxLevelData>;
    static constexpr size_t kMaxListEntries = 1000;

    // A stored run exists.
    bool IsReloadStage() const { return chapter != 0 && stage != 0; }
    // Begins a new run with its starting balls and the player's total health and attack; saves.
    void StartNewStage(int chap, int stage, bool isFirstGame);
    // Ends the run; saves.
    void RemoveStageData();

    void Save_StageData();
    void Load_StageData();

    void SetStage(int chap, int stage_) {
        chapter = chap;
        stage = stage_;
    }
    int GetChapter() const { return chapter; }
    int GetStage() const { return stage; }
    void AddStageExp(int add);
    void SetStageExp(int v) { reward_Exp = v; }
    int GetStageExp() const { return reward_Exp; }
    void AddStageGold(int add);
    void SetStageGold(int v) { reward_Gold = v; }
    int GetStageGold() const { return reward_Gold; }
    void SetPlayerHP(int v) { hp = v; }
    int GetPlayerHP() const { return hp; }
    void SetPlayerMaxHP(int v) { maxHp = v; }
    int GetPlayerMaxHP() const { return maxHp; }
    void SetPlayerAtk(int v) { playerAtk = v; }
    int GetPlayerAtk() const { return playerAtk; }
    void SetRevive() { isRevive = true; }
    bool IsRevive() const { return isRevive; }
    void SetEquipRevive() { isEquipRevive = true; }
    bool IsEquipRevive() const { return isEquipRevive; }
    bool IsFirstGame() const { return isFirstGame; }

    void AddBall(int ballIdx, int level);
    void RemoveBall(const Ball& data);
    void InitBallCount();
    std::vector<Ball>& GetList_Ball() { return list_Ball; }
    std::vector<int>& GetList_Relic() { return list_Relic; }
    // Appends the relic, then applies its immediate effect on the battle.
    void AddRelic(int relicIdx);
    bool IsRelic(int relicIdx) const;

  private:
    int chapter = 0;
    int stage = 0;
    int reward_Exp = 0;
    int reward_Gold = 0;
    int hp = 0;
    int maxHp = 0;
    int playerAtk = 0;
    bool isRevive = false;
    bool isEquipRevive = false;
    bool isFirstGame = false;
    std::vector<Ball> list_Ball;
    std::vector<int> list_Relic;
};
