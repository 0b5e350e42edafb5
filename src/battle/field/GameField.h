#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class BattleEvents;
class Eff_Bomb;
class Monster;
class PegManager;
class Player;
namespace TableInfo {
struct StageInfo;
}
namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

enum class E_INGAME_STATE : int { BATTLE = 0, BATTLE_END = 1 };

// The battle field of one stage: the player, the two monster lanes (ground and sky) and the stage row.
// Builds a stage from the stage and monster-group tables and runs the turn that follows every shot: the
// exploded bombs, the player's attack, the monsters one at a time, the entry of queued monsters, then the
// next turn, the end of the stage or the player's death. Each step is started by the end of the one before.
class GameField : public engine::Component {
  public:
    static constexpr int kMaxSlot = 6;
    static constexpr float kBombInterval = 0.05f;
    static constexpr float kBombToAttack = 2.0f;
    static constexpr float kDeathDelay = 1.0f;
    static constexpr int kFireRoadDamage = 5;

    // Wired in the battle template.
    engine::Ref<engine::GameObject> objBattleField;
    engine::Ref<PegManager> pegManager;
    std::string pfMonster = "Prefabs/Battle/Monster";
    std::string pfEffBomb = "Prefabs/Battle/Eff_Bomb";
    engine::Ref<engine::GameObject> parent_Mon;
    engine::Ref<engine::GameObject> parent_Player;
    engine::Ref<engine::GameObject> parent_Eff;
    engine::Ref<Player> player;
    engine::Ref<engine::SpriteRenderer> spFade;
    engine::Ref<engine::SpriteRenderer> spBG;

    std::vector<Monster*> listMon_Sky;
    std::vector<Monster*> listMon_Ground;
    std::vector<Eff_Bomb*> list_EffBomb;
    E_INGAME_STATE gameState = E_INGAME_STATE::BATTLE_END;
    const TableInfo::StageInfo* stageInfo = nullptr;
    int stageMaxMonster = 0;
    int stageKillMonster = 0;
    bool isRelicReward = false;
    bool isReload = false;
    int bombDmg = 0;
    int bombPlayerDmg = 0;
    bool isBombPlayerDmg = false;

    // --- stage
    void InitField();
    // Builds the stage; false (logged, and the run is ended through the scene flow) when the stage row,
    // its spawn rows or one of its monsters is missing.
    bool SetBattle(int chapter, int stage);
    bool CreateMonster(int stage);
    // Why the latest SetBattle could not build its stage ("" when it could).
    const std::string& BuildFailure() const { return buildFailure_; }

    // --- the turn
    void StartBombAttack();
    void StartPlayerAttack();
    void EndPlayerAttack();
    void NextMonsterAction();
    void SetNextTurn();
    Monster* FindAttackMonster(int filter) const;
    // The first monster of the lane whose slot is `posOrder`; null for a lane other than 1 (ground), 2 (sky).
    Monster* FindPosOrderMonster(int posOrder, int posType) const;
    Monster* FindOverHitNextMonster(Monster* target) const;
    std::vector<Monster*> GetNextMonsterList() const;
    void MonsterDie(Monster* monster);

    // --- bombs, stage end, road, death
    engine::Routine ShootBombAttack();
    void SetBombDmg();
    Eff_Bomb* GetBombObj();
    void EndStage();
    void ReadyStageRoad();
    void RedrawRoadUI();
    void SetNextStage(int road);

    // --- looks
    void StartFade(bool fadeIn, float time);
    void ChangeBGColor(engine::Color color, float duration);
    void ShakeBattleField();

    // --- accessors
    const TableInfo::StageInfo* GetStageInfo() const { return stageInfo; }
    int GetMonsterMaxCount() const { return stageMaxMonster; }
    void SetMonsterMaxCount(int v) { stageMaxMonster = v; }
    int GetMonsterKillCount() const { return stageKillMonster; }
    void SetMonsterKillCount(int v) { stageKillMonster = v; }
    void AddMonsterKillCount(int count);
    bool IsReload() const { return isReload; }
    void SetReload(bool v) { isReload = v; }
    E_INGAME_STATE GetGameState() const { return gameState; }

    // Where the battle's notifications go (the game scene hands its own); none does nothing.
    void SetEvents(BattleEvents* events) { events_ = events; }
    BattleEvents& Events() const;

    void Serialize(engine::Archive& ar) override;
    void Awake() override;

  private:
    // The road to `stage`: the game root's next-stage step, or the same steps here without one. False when
    // the stage could not be built.
    bool GoToStage(int chapter, int stage);
    Monster* FindNextActionMonster() const;
    void EnterQueuedMonsters();
    // The player's death, 1 s later: the equipment revive, the ad revive offer or the fail popup; the
    // continuation runs after a revive.
    void StartDeath(std::function<void()> continuation);
    void ReadyRoadBallAgain();
    void EndRunForMissingData(const std::string& what);
    void ClearMonsters();

    BattleEvents* events_ = nullptr;
    std::string buildFailure_;
};
