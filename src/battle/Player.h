#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Sequence.h"

class Monster;
class PlayerUI;
namespace engine {
class GameObject;
class SkeletonAnimation;
class SpriteRenderer;
}  // namespace engine

// The player's character on the battle field: HP, shield, miss charges, the "ready" glow of a shot that is
// collecting hits, and the attack of each shot. Every attack ends in exactly one GameField::EndPlayerAttack.
class Player : public engine::Component {
  public:
    enum class E_PLAYER_STATE : int { IDLE = 0, ATTACK = 1 };

    // Wired in the battle template.
    engine::Ref<engine::SpriteRenderer> spBallEff;
    engine::Ref<engine::GameObject> trStartPos;
    engine::Ref<engine::GameObject> trEndPos;
    engine::Ref<engine::SpriteRenderer> spRen_ready;
    engine::Ref<PlayerUI> playerUI;
    engine::Ref<engine::SkeletonAnimation> skeleton_Player;

    // --- the unit
    void InitPlayer();
    // Damage intake; the result is the damage that reached HP.
    int AddDmg(int dmg, bool shield, bool defence);
    void AddHP(int amount);
    void AddHP_Percent(int percent);
    void AddMaxHP(int amount);
    void SetRevive(int hp);
    void AddShield(int amount);
    void SetShield(int value);
    void AddMaxShield(int amount);
    int GetHP() const { return playerHP; }
    int GetMaxHP() const { return playerMaxHP; }
    bool IsFullHP() const { return playerHP >= playerMaxHP; }
    bool IsAlive() const { return isAlive; }
    int GetShield() const { return playerShield; }
    int GetMaxShield() const { return playerMaxShield; }
    void InitRelicMissCount();
    void AddRelicMissCount(int add) { relicMissCount += add; }
    void SetRelicMissCount(int v) { relicMissCount = v; }
    int GetRelicMissCount() const { return relicMissCount; }
    void SetAnimation(E_PLAYER_STATE state);
    void StartIdle();
    void ShowReadyEff(bool show, bool animated);
    void KillSequence();
    E_PLAYER_STATE GetPlayerState() const { return playerState; }

    // --- the attack of a shot
    void StartAttack(Monster* target, int ballIdx, int ballLevel);
    static float GetBallMoveTime(double distance) { return static_cast<float>(distance * 0.8 * 0.11); }
    Monster* GetAttackTarget() const;

    void Serialize(engine::Archive& ar) override;
    void Awake() override;

  private:
    engine::Routine StartAttackAni();
    void StartMoveBallAni();
    engine::Routine StartThunderAttack();
    engine::Routine StartMeteorAttack();

    E_PLAYER_STATE playerState = E_PLAYER_STATE::IDLE;
    engine::Ref<Monster> attackTarget;
    engine::Sequence sequence;
    int playerHP = 100;
    int playerMaxHP = 100;
    int playerShield = 0;
    int playerMaxShield = 0;
    int shootBallIdx = 0;
    int shootBallLevel = 0;
    int relicMissCount = 0;
    bool isAlive = true;
    engine::RoutineHandle attackRoutine;
};
