#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Sequence.h"

class BattleEvents;
class Eff_Battle;
class GameField;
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
    static constexpr const char* kWeaponSlot = "Weapon";
    static constexpr engine::Vec3 kStagePosition{-2.5f, 0, 0};

    // Wired in the battle template.
    engine::Ref<engine::SpriteRenderer> spBallEff;
    engine::Ref<engine::GameObject> trStartPos;
    engine::Ref<engine::GameObject> trEndPos;
    engine::Ref<engine::SpriteRenderer> spRen_ready;
    engine::Ref<PlayerUI> playerUI;
    engine::Ref<engine::SkeletonAnimation> skeleton_Player;
    // The character's renderer (the skeleton's frames) and the weapon attachment's renderer.
    engine::Ref<engine::SpriteRenderer> meshRen;
    engine::Ref<engine::SpriteRenderer> spWeapon;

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
    // The equipped weapon's table index; none when nothing is equipped.
    static std::optional<int> GetWeaponIdx();

    // The battle field that holds this player (set by the field).
    void SetField(GameField* field);

    // --- the attack of a shot
    // `dmg` is the shot's damage with the equipment attack, `pegDmg` the share of the balls' hits alone.
    void StartAttack(Monster* target, int ballIdx, int ballLevel, int dmg, int pegDmg);
    // The shot the player attacks with (StartAttack sets it).
    void SetShotDmg(int dmg, int pegDmg);
    int GetShotPegDmg() const { return shotPegDmg; }
    static float GetBallMoveTime(double distance) { return static_cast<float>(distance * 0.8 * 0.11); }
    Monster* GetAttackTarget() const;

    void Serialize(engine::Archive& ar) override;
    void Awake() override;
    void OnDestroy() override;

  private:
    GameField* Field() const;
    BattleEvents& Events() const;
    void EndPlayerAttack();
    // Plays an animation on track 0 from the setup pose, with the equipped weapon attached.
    void PlaySkeleton(std::string_view name, bool loop);
    void DrawSkeleton();
    void ShowText(engine::Vec3 offset, const std::string& text, engine::Color color) const;
    void PlayHealEffect();
    // The end of an attack's projectile: its tweens, the pooled effect it was, the sprite.
    void EndProjectile();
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
    int shotDmg = 0;
    int shotPegDmg = 0;
    engine::Ref<GameField> field_;
    int relicMissCount = 0;
    bool isAlive = true;
    engine::RoutineHandle attackRoutine;
    engine::RoutineHandle specialRoutine;   // thunder or meteor
    engine::Ref<Eff_Battle> effProjectile;  // the FIRE ball's pooled fireball, while it flies
};
