// The attack of a shot: the projectile, who it hits for how much, and the thunder and meteor attacks.
#include <cmath>
#include <vector>

#include "battle/board/E_BALL.h"
#include "battle/effects/E_BATTLE_EFF.h"
#include "battle/effects/Eff_Battle.h"
#include "battle/effects/EffectManager.h"
#include "battle/field/GameField.h"
#include "battle/BattleEvents.h"
#include "battle/units/Monster.h"
#include "battle/board/PegManager.h"
#include "battle/units/Player.h"
#include "data/TableManager.h"
#include "engine/Random.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTween.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "profile/GameManager.h"

namespace {

constexpr int kAbilityPierce = 104;
constexpr int kAbilityFreeFire = 10036;
constexpr int kAbilityMeteorSplash = 10037;
constexpr int kAbilityMeteorDamage = 10038;

// Seconds between StartAttack and the moment the pose and the projectile begin.
constexpr float kLaunchDelay = 0.5f;
constexpr float kAttackPose = 1.0f;
constexpr float kAfterLastHit = 1.0f;
constexpr int kFullPierce = 10;
constexpr float kAimAbove = 0.4f;
// Multiple of the launch-to-aim distance at which a ball that passes a flying target ends up,
// measured from the launch point.
constexpr float kSkyFlyOut = 3.0f;

engine::Vec3 Above(engine::Vec3 p, float dy) {
    return {p.x, p.y + dy, 0};
}

// How many monsters behind its target a ball kind goes on to, and whether what it deals is taken off what
// it carries on.
struct PierceRule {
    int count = 0;
    bool carry = false;
};

// Ball kinds with a rule of their own return before the pierce ability is looked at, so the
// ability does not change them. TRAP below level 3 and all other kinds fall through to it: with
// the ability they pierce fully and carry only the leftover damage, without it they stop at the
// target.
PierceRule PierceOf(const TableInfo::BallInfo& ball, int level) {
    switch (ball.GetIdx()) {
        case E_BALL::SHURIKEN:
            return {ball.GetAbility_Value(level), false};
        case E_BALL::BIG:
            return {kFullPierce, false};
        case E_BALL::TRAP:
            if (level >= 3) return {kFullPierce, true};
            break;
        case E_BALL::MAGMA:
            return {level == 1 ? 1 : 2, false};
        default:
            break;
    }
    bool pierce = GameManager::IsAbilityActive(kAbilityPierce);
    return {pierce ? kFullPierce : 0, pierce};
}

void Hit(BattleEvents& events, const engine::Ref<Monster>& victim, int dmg, const TableInfo::BallInfo* ball,
         int level) {
    // The victim was chosen when the flight was planned and may be gone by now, hence the
    // reference is resolved at the moment of impact. The sound plays either way.
    if (Monster* m = victim.Get()) m->SetDmg(dmg, ball, level);
    events.PlaySfx("sfx_m_hit");
}

}  // namespace

Monster* Player::GetAttackTarget() const {
    return attackTarget.Get();
}

void Player::KillSequence() {
    sequence.Kill();
    // An empty handle replaces the killed one, so a later call has no old sequence to act on.
    sequence = engine::Sequence{};
}

void Player::EndPlayerAttack() {
    if (GameField* f = Field()) f->EndPlayerAttack();
}

void Player::SetShotDmg(int dmg, int pegDmg) {
    shotDmg = dmg;
    shotPegDmg = pegDmg;
}

// Stores the shot in members because the routines started later read it from there, not from
// parameters.
void Player::StartAttack(Monster* target, int ballIdx, int ballLevel, int dmg, int pegDmg) {
    attackTarget = target;
    shootBallIdx = ballIdx;
    shootBallLevel = ballLevel;
    SetShotDmg(dmg, pegDmg);
    attackRoutine.Stop();
    if (!gameObject()->activeInHierarchy()) {
        // Nothing can play the attack: the turn still goes on.
        EndPlayerAttack();
        return;
    }
    attackRoutine = StartRoutine(StartAttackAni());
}

engine::Routine Player::StartAttackAni() {
    co_await engine::WaitSeconds{kLaunchDelay};
    SetAnimation(E_PLAYER_STATE::ATTACK);
    // This only sets the flight going and returns at once, so the pose below runs beside it. The
    // end of this routine is not the end of the attack; the flight or the special routine reports
    // that.
    StartMoveBallAni();
    co_await engine::WaitSeconds{kAttackPose};
    // The ball's HP cost may have killed the player in the meantime, and going idle would override
    // the death animation.
    if (isAlive) SetAnimation(E_PLAYER_STATE::IDLE);
}

void Player::EndProjectile() {
    if (engine::SpriteRenderer* sp = spBallEff.Get()) {
        engine::TweenManager::KillTarget(sp->gameObject());
        sp->gameObject()->SetActive(false);
    }
    if (Eff_Battle* eff = effProjectile.Get()) eff->EndAnimation();
    // The effect is pooled, so the reference is dropped once it has ended; a second call must not
    // end it while it serves someone else.
    effProjectile.Reset();
}

void Player::StartMoveBallAni() {
    // SPARK and METEOR throw no ball. Their routines report the end of the attack themselves, so
    // nothing below may run for them.
    if (shootBallIdx == E_BALL::SPARK) {
        specialRoutine.Stop();
        specialRoutine = StartRoutine(StartThunderAttack());
        return;
    }
    if (shootBallIdx == E_BALL::METEOR) {
        specialRoutine.Stop();
        specialRoutine = StartRoutine(StartMeteorAttack());
        return;
    }
    GameField* field = Field();
    const TableInfo::BallInfo* ball = TableManager::Data_Ball.GetInfo(shootBallIdx);
    Monster* target = attackTarget.Get();
    // The target can die or vanish during the launch delay. The end is still reported, or the turn
    // would not go on.
    if (!ball || !target || !target->IsAlive()) {
        EndPlayerAttack();
        return;
    }
    const int level = shootBallLevel;
    const int value = ball->GetAbility_Value(level);

    if (shootBallIdx == E_BALL::VAMPIRE || shootBallIdx == E_BALL::FIRE) {
        bool free = shootBallIdx == E_BALL::FIRE && GameManager::IsAbilityActive(kAbilityFreeFire);
        // These balls cost a percentage of max HP: a value of 5 with 130 max HP is 6.5, so 6. The
        // shield does not pay for it, but miss charges and defence can lower it to nothing. FIRE
        // is free with its ability; VAMPIRE is not.
        if (!free) AddDmg(static_cast<int>(std::floor(value / 100.0 * playerMaxHP)), false, true);
        // A dead player throws nothing (the cost killed it, or a bomb of this turn did).
        if (!isAlive) {
            EndPlayerAttack();
            return;
        }
    }
    Events().PlaySfx(shootBallIdx == E_BALL::BIG ? "sfx_skill_bigstone" : "sfx_ball_shoot");

    // The projectile.
    engine::Vec3 launch = trStartPos ? trStartPos->transform().position() : transform().position();
    // Stays null when there is no effect or sprite to use; the attack then runs on timing alone.
    engine::GameObject* projectile = nullptr;
    if (shootBallIdx == E_BALL::FIRE) {
        EffectManager* effects = EffectManager::Instance();
        if (Eff_Battle* eff = effects ? effects->GetBattleEff() : nullptr) {
            eff->ShowEffect(E_BATTLE_EFF::FIREBALL, {launch.x, launch.y}, 0.5f, 2, -1);
            // Kept so that EndProjectile can end the effect after the last hit.
            effProjectile = eff;
            projectile = eff->gameObject();
        }
    } else if (engine::SpriteRenderer* sp = spBallEff.Get()) {
        sp->SetSprite(engine::SpriteLibrary::Get(ball->GetImg()));
        auto& tr = sp->transform();
        if (trStartPos) tr.SetLocalPosition(trStartPos->transform().localPosition());
        sp->gameObject()->SetActive(true);
        float s = ball->GetScale() * 3;
        tr.SetLocalScale({s, s, 1});
        // A spin left from an earlier shot is killed before the rotation is reset, since the new
        // one loops without end until EndProjectile kills it.
        engine::TweenManager::KillTarget(sp->gameObject());
        tr.SetLocalRotation(0);
        engine::TransformTween::RotateLocal(tr, -360, engine::Random::Range(0.4f, 0.7f))
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1);
        projectile = sp->gameObject();
        // The sprite was placed in local coordinates, so its world position is read back for the
        // distances and moves below.
        launch = tr.position();
    }
    // One leg of the flight; without a projectile to show, only its time passes.
    auto leg = [this, projectile](engine::Vec3 from, engine::Vec3 to) -> engine::Tween {
        // The time grows with the distance to keep the speed constant: 5 units take 5 * 0.8 * 0.11
        // = 0.44 seconds.
        float time = GetBallMoveTime(engine::Vec3::Distance(from, to));
        if (projectile) return engine::TransformTween::Move(projectile->transform(), to, time);
        return engine::Tween::Value(0, 1, time, nullptr).SetTarget(gameObject());
    };

    const engine::Vec3 aim = Above(target->transform().position(), kAimAbove);
    const PierceRule rule = PierceOf(*ball, level);
    const engine::Ref<Monster> first(target);
    int ballDmg = shotDmg;
    // A monster without a table row counts as a ground monster.
    bool sky = target->GetMonsterInfo() &&
               target->GetMonsterInfo()->GetPosType() != static_cast<int>(E_MON_POSTYPE::GROUND);

    // The plain case, one ground target and no piercing, needs no sequence.
    if (!sky && rule.count < 1) {
        leg(launch, aim).OnComplete([this, first, ballDmg, ball, level] {
            if (Monster* m = first.Get()) m->SetDmg(ballDmg, ball, level);
            EndProjectile();
            Events().PlaySfx("sfx_m_hit");
        });
        // This second runs beside the flight, not after it: with a flight of 0.44 seconds, 0.56
        // remain between the hit and the end of the attack.
        engine::Tween::Value(0, 1, kAfterLastHit, nullptr).SetTarget(gameObject()).OnComplete([this] {
            EndPlayerAttack();
        });
        return;
    }

    // Every victim and what it takes is fixed here, before any hit lands.
    engine::Sequence seq = engine::Sequence::Create();
    seq.Append(leg(launch, aim));
    // The damage is captured by value, so the subtractions below do not change what this hit
    // deals.
    seq.AppendCallback([this, first, ballDmg, ball, level] { Hit(Events(), first, ballDmg, ball, level); });
    if (sky) {
        // Nothing passes from a flying target to another monster: the ball only flies on.
        if (rule.count > 0) {
            // With carry, the target's HP is taken off first: a shot of 50 against 30 HP flies on,
            // one of 30 stops there.
            if (rule.carry) ballDmg -= target->GetHP();
            if (ballDmg > 0) {
                // The end point lies three launch-to-aim lengths from the launch. Two of them
                // remain after the hit and are covered in the time of one, so the ball leaves at
                // twice its speed.
                engine::Vec3 out = launch + (aim - launch) * kSkyFlyOut;
                float time = GetBallMoveTime(engine::Vec3::Distance(launch, aim));
                if (projectile)
                    seq.Append(engine::TransformTween::Move(projectile->transform(), out, time));
                else
                    seq.AppendInterval(time);
            }
        }
    } else {
        if (rule.carry) ballDmg -= target->GetHP();
        Monster* prev = target;
        engine::Vec3 from = aim;
        // Plans one leg and one hit per further victim. With carry, a shot of 50 meeting 30, 15
        // and 10 HP deals 50, then 20, then 5, and the loop ends at -5. Without carry each victim
        // takes the full 50 until the count is reached. HP is read now, before these hits have
        // landed.
        for (int victims = 0; ballDmg > 0 && victims < rule.count;) {
            Monster* next = field ? field->FindOverHitNextMonster(prev) : nullptr;
            if (!next) {
                // No one is left behind the last victim, so the ball flies out to the end marker,
                // if there is one.
                if (trEndPos) seq.Append(leg(from, trEndPos->transform().position()));
                break;
            }
            engine::Vec3 at = Above(next->transform().position(), kAimAbove);
            seq.Append(leg(from, at));
            seq.AppendCallback([this, victim = engine::Ref<Monster>(next), ballDmg, ball, level] {
                Hit(Events(), victim, ballDmg, ball, level);
            });
            ++victims;
            if (rule.carry) ballDmg -= next->GetHP();
            prev = next;
            from = at;
        }
    }
    // The projectile disappears right after its last leg, while the turn waits another second so
    // that the last hit can be seen.
    seq.AppendCallback([this] { EndProjectile(); });
    seq.AppendInterval(kAfterLastHit);
    seq.AppendCallback([this] { EndPlayerAttack(); });
    // The callbacks hold this player, so the sequence is tied to its game object.
    seq.SetLink(gameObject());
    sequence = seq;
}

engine::Routine Player::StartThunderAttack() {
    GameField* field = Field();
    Monster* target = attackTarget.Get();
    std::vector<engine::Ref<Monster>> targets;
    if (field && target) {
        int slot = target->GetPosOrder();
        // Lightning strikes the whole column: the monsters in the target's slot on both lanes take
        // the full shot damage, and the target is found by the same lookup.
        for (E_MON_POSTYPE lane : {E_MON_POSTYPE::GROUND, E_MON_POSTYPE::SKY})
            if (Monster* m = field->FindPosOrderMonster(slot, static_cast<int>(lane)))
                targets.emplace_back(m);
    }
    // The shot is copied before the first wait, so a change to the members during it does not
    // alter this attack.
    const int dmg = shotDmg;
    const TableInfo::BallInfo* ball = TableManager::Data_Ball.GetInfo(shootBallIdx);
    const int level = shootBallLevel;
    if (target) {
        EffectManager* effects = EffectManager::Instance();
        if (Eff_Battle* eff = effects ? effects->GetBattleEff() : nullptr) {
            eff->ShowEffect(E_BATTLE_EFF::THUNDER, {target->transform().position().x, -0.25f}, 3, 1.5f, 1);
            engine::Vec3 local = eff->transform().localPosition();
            eff->transform().SetLocalPosition({local.x, -0.3f, 0});
        }
    }
    Events().PlaySfx("sfx_skill_lightning");
    co_await engine::WaitSeconds{0.5f};
    // Damage lands half a second after the flash. Monsters removed in that time resolve to null
    // and are skipped.
    for (auto& t : targets)
        if (Monster* m = t.Get()) m->SetDmg(dmg, ball, level);
    co_await engine::WaitSeconds{0.5f};
    EndPlayerAttack();
}

engine::Routine Player::StartMeteorAttack() {
    GameField* field = Field();
    Monster* target = attackTarget.Get();
    const TableInfo::BallInfo* ball = TableManager::Data_Ball.GetInfo(shootBallIdx);
    const int level = shootBallLevel;
    Events().PlaySfx("sfx_skill_meteor_come");
    if (field) field->ChangeBGColor({0.4f, 0.4f, 0.4f, 1}, 0.2f);

    // The target first, then both lanes from its slot outwards.
    std::vector<engine::Ref<Monster>> targets;
    if (target) {
        // The first entry takes the main damage later on, so the target must stay at index 0.
        targets.emplace_back(target);
        // Starts at the target's own slot to catch the monster on the other lane there. Monsters
        // nearer the player are spared, and the check against the target prevents a second hit on
        // it.
        for (int slot = target->GetPosOrder(); field && slot <= GameField::kMaxSlot; ++slot) {
            for (E_MON_POSTYPE lane : {E_MON_POSTYPE::GROUND, E_MON_POSTYPE::SKY}) {
                Monster* m = field->FindPosOrderMonster(slot, static_cast<int>(lane));
                if (m && m != target) targets.emplace_back(m);
            }
        }
    }
    EffectManager* effects = EffectManager::Instance();
    if (effects && target) {
        engine::Vec3 p = target->transform().position();
        effects->StartMeteorGuideEff({p.x, p.y}, 1.3f, 1.5f);
    }
    co_await engine::WaitSeconds{1.0f};

    // The bonus is added before the splash is worked out, so it raises both. A shot of 50 with a
    // bonus of 10 gives 60 and a splash of 20 percent, 12; a splash ability of 30 makes it 50
    // percent, 30.
    int main = shotDmg;
    if (GameManager::IsAbilityActive(kAbilityMeteorDamage))
        main += GameManager::GetAbilityValue(kAbilityMeteorDamage);
    int splash = GameManager::IsAbilityActive(kAbilityMeteorSplash)
                     ? static_cast<int>(std::floor(
                           (GameManager::GetAbilityValue(kAbilityMeteorSplash) / 100.0 + 0.2) * main))
                     : static_cast<int>(std::floor(main * 0.2));

    // Adds up the delays on top of the longest fall, 0.6 seconds. Three targets give 0.6 + 0 + 0.2
    // + 0.4 = 1.2, while the last of them lands after 1.0 at the latest, so the wait below covers
    // every impact.
    float total = 0.6f;
    for (size_t i = 0; i < targets.size(); ++i) {
        Monster* m = targets[i].Get();
        // The index still advances past a vanished monster, so if the target is gone no other
        // monster inherits the main damage.
        if (!m) continue;
        const bool isMain = i == 0;
        const float delay = 0.2f * static_cast<float>(i);
        total += delay;
        const engine::Vec3 at = m->transform().position();
        const int dmg = isMain ? main : splash;
        // The position is captured along with the reference: the explosion appears even if the
        // monster has gone by then, and only the damage is dropped.
        auto land = [this, victim = targets[i], at, dmg, isMain, ball, level] {
            if (EffectManager* fx = EffectManager::Instance())
                fx->StartBattleEff(E_BATTLE_EFF::BOMB, {at.x, at.y + 0.6f}, isMain ? 1.0f : 0.7f, 1, 1);
            if (Monster* v = victim.Get()) v->SetDmg(dmg, ball, level);
            if (GameField* f = Field()) f->ShakeBattleField();
            Events().PlaySfx("sfx_skill_meteor_hit");
        };
        float flight = isMain ? 0.4f : engine::Random::Range(0.4f, 0.6f);
        Eff_Battle* meteor = effects ? effects->GetBattleEff() : nullptr;
        // Without a pooled effect a bare timer with the same delay and fall time takes its place,
        // so the damage does not depend on the visuals.
        if (!meteor) {
            engine::Tween::Value(0, 1, flight, nullptr)
                .SetTarget(gameObject())
                .SetDelay(delay)
                .OnComplete(land);
            continue;
        }
        meteor->ShowEffect(E_BATTLE_EFF::METEOR, {at.x - 8, at.y + 7}, isMain ? 1.8f : 1.0f, 1.5f, -1);
        meteor->transform().SetLocalRotation(-45);
        engine::Ref<Eff_Battle> fall(meteor);
        engine::TransformTween::Move(meteor->transform(), Above(at, 0.6f), flight)
            .SetDelay(delay)
            .OnComplete([fall, land] {
                // The falling meteor is ended before the explosion starts at the same spot.
                if (Eff_Battle* e = fall.Get()) e->EndAnimation();
                land();
            });
    }
    // The main meteor has no delay and falls for 0.4 seconds, so the guide mark goes away as it
    // lands.
    co_await engine::WaitSeconds{0.4f};
    if (effects) effects->HideMeteorGuideEff();
    // The 0.4 seconds already waited are taken off, which leaves one second after the planned
    // total before the turn goes on.
    co_await engine::WaitSeconds{total - 0.4f + 1.0f};
    // The field is looked up again because it may have gone during the waits.
    if (GameField* f = Field()) f->ChangeBGColor(engine::Color::White(), 0.2f);
    EndPlayerAttack();
}
