#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class BattleEvents;
class GameField;
class MonsterUI;
class Player;
class SpriteAnimation;
namespace TableInfo {
struct MonsterInfo;
struct BallInfo;
}  // namespace TableInfo
namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

enum class E_MON_POSTYPE : int { GROUND = 1, SKY = 2 };
enum class E_MON_DEBUFF : int { FREEZE = 0, FIRE = 1, BLIND = 2, VAMPIRE = 3, TRAP = 4 };

// One enemy on the battle field, standing in slot 1..6 of its lane (1 nearest the player; 0: queued,
// inactive). Holds its row, HP, move and attack countdowns and five debuff counters; takes damage, gains
// debuffs, moves, attacks the player and credits its gold and experience when it dies. Every action it is
// asked for ends in exactly one GameField::NextMonsterAction.
class Monster : public engine::Component {
  public:
    enum class E_MONSTER_STATE : int { IDLE = 0, RUN = 1, ATTACK = 2, ACTION_WAIT = 3 };
    static constexpr int kDebuffCount = 5;
    static constexpr int kDebuffCap = 100;
    static constexpr int kBlindCap = 90;
    // Chance in 100 of each on-hit ability (10010 to 10013) to proc on a ball hit.
    static constexpr int kProcChance = 9;
    static constexpr int kEntrySlot = 6;

    // Wired in the monster template.
    std::string pfUI = "Prefabs/Battle/MonsterUI";
    engine::Ref<engine::SpriteRenderer> spUnit;
    engine::Ref<engine::SpriteRenderer> spShadow;
    engine::Ref<engine::GameObject> trEff;
    engine::Ref<engine::GameObject> spFreezeAni;  // frame animation object shown while frozen
    std::vector<engine::Ref<engine::GameObject>> listDebuff_Eff;

    // Set-up from the monster table; false (logged) when the row is missing.
    // The battle field that made this monster; set before SetMonster.
    void SetField(GameField* field);
    bool SetMonster(int monsterIdx, int posOrder);
    void SetMonsterPosActive();
    void SetReadyAction();
    void StartMoveAndAttackAction();
    // Damage intake; `ballInfo` null for bombs, burns, drains and reflections (no ball effects, no procs).
    void SetDmg(int dmg, const TableInfo::BallInfo* ballInfo, int ballLevel);
    void DecreaseCount(int turns);
    void AddDebuffCount(E_MON_DEBUFF type, int amount);
    void SetDebuffCount(E_MON_DEBUFF type, int count);
    int GetDebuff(E_MON_DEBUFF type) const;
    bool IsDebuff(E_MON_DEBUFF type) const { return GetDebuff(type) > 0; }
    bool IsAlive() const;

    int GetIdx() const;
    int GetHP() const { return monHP; }
    int GetMaxHP() const { return monMaxHP; }
    int GetPosOrder() const { return posOrder; }
    int GetMoveTurn() const { return moveTurn; }
    int GetAtkTurn() const { return atkTurn; }
    const TableInfo::MonsterInfo* GetMonsterInfo() const { return monInfo; }
    E_MONSTER_STATE GetState() const { return state; }
    MonsterUI* GetMonsterUI() const;

    void Serialize(engine::Archive& ar) override;
    void OnDestroy() override;

  private:
    GameField* Field() const;
    Player* FieldPlayer() const;
    BattleEvents& Events() const;
    engine::Ref<GameField> field_;
    void StartMove(bool attack);
    void StartAttack();
    engine::Routine StartAttackAni();
    void PlayerAttack();
    void SetMonsterReward();
    void RedrawDebuffColor();
    engine::Vec3 SlotLocalPosition(int slot) const;
    void ApplyBallEffects(int dmg, const TableInfo::BallInfo& ball, int ballLevel, int hpBefore);
    // The hit flash's resting colour: the first of FREEZE, FIRE, BLIND, VAMPIRE that is set (TRAP: white).
    engine::Color FlashRestColor() const;
    bool IsGround() const;
    void ShowUI(bool show);
    void NextMonsterAction() const;

    E_MONSTER_STATE state = E_MONSTER_STATE::IDLE;
    engine::Ref<MonsterUI> monUI;
    int posOrder = 0;
    int monHP = 0;
    int monMaxHP = 0;
    int moveTurn = 1;
    int atkTurn = 1;
    const TableInfo::MonsterInfo* monInfo = nullptr;
    std::array<int, kDebuffCount> list_Debuff{};
    engine::RoutineHandle attackRoutine;
};
