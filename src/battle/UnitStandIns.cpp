// Stand-ins for the battle units (monsters, player, effects) until their own sources land: just enough
// behaviour for the board and the turn loop to run end to end. Every definition is weak, so the real
// ones take over as they arrive; delete this file once they have all landed.
#include <algorithm>
#include <cmath>

#include "battle/Eff_Battle.h"
#include "battle/Eff_Bomb.h"
#include "battle/EffectManager.h"
#include "battle/GameField.h"
#include "battle/GameSceneLink.h"
#include "battle/Monster.h"
#include "battle/MonsterUI.h"
#include "battle/PegManager.h"
#include "battle/Player.h"
#include "battle/PlayerUI.h"
#include "data/TableManager.h"
#include "engine/core/GameObject.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "profile/UserData.h"

// The linker takes a normal definition over a weak one of the same name and reports no duplicate.
#define STAND_IN __attribute__((weak))

namespace {

// The initializer runs the registrations before main. The && chain stops at the first Register
// that returns false, so the types after it would stay unregistered.
const bool registered = engine::TypeRegistry::Register<Monster>("Monster") &&
                        engine::TypeRegistry::Register<MonsterUI>("MonsterUI") &&
                        engine::TypeRegistry::Register<Player>("Player") &&
                        engine::TypeRegistry::Register<PlayerUI>("PlayerUI") &&
                        engine::TypeRegistry::Register<Eff_Bomb>("Eff_Bomb");

// Looked up afresh on each call, so a delayed callback sees the link as it is when it fires. The
// link may be empty, so callers test the result.
GameField* Field() {
    return GameSceneLink::Instance().gameField.Get();
}

// A plain delay made from a tween that sets nothing. Tying it to the target lets
// Monster::OnDestroy cancel a pending callback through KillTarget.
void After(engine::Object* target, float seconds, std::function<void()> fn) {
    engine::Tween::Value(0, 1, seconds, nullptr).SetTarget(target).OnComplete(std::move(fn));
}

}  // namespace

// --- Monster

STAND_IN void Monster::Serialize(engine::Archive& ar) {
    engine::Field(ar, "pfUI", pfUI);
    engine::Field(ar, "spUnit", spUnit);
}
STAND_IN void Monster::OnDestroy() {
    engine::TweenManager::KillTarget(gameObject());
}

// Slots stand 0.8 apart: slot 1 is at x -1 and slot 6 at (6 - 1) * 0.8 - 1 = 3. Monsters that are
// not of the ground type hang 1.25 higher; without a table row the ground height is used.
STAND_IN engine::Vec3 Monster::SlotLocalPosition(int slot) const {
    bool sky = monInfo && monInfo->GetPosType() != static_cast<int>(E_MON_POSTYPE::GROUND);
    return {(slot - 1) * 0.8f - 1, sky ? 1.25f : 0.0f, 0};
}

STAND_IN bool Monster::SetMonster(int monsterIdx, int slot) {
    // Set before anything else because SlotLocalPosition reads the position type from it. An
    // unknown index returns false before slot, HP and turns are touched.
    monInfo = TableManager::Data_Monster.GetInfo(monsterIdx);
    if (!monInfo) return false;
    posOrder = slot;
    monHP = monMaxHP = monInfo->GetHP();
    moveTurn = monInfo->GetMoveTurn();
    atkTurn = monInfo->GetAtkTurn();
    transform().SetLocalPosition(SlotLocalPosition(slot));
    // Slot 0 keeps the monster switched off until SetMonsterPosActive brings it in at slot 6.
    gameObject()->SetActive(slot != 0);
    state = E_MONSTER_STATE::IDLE;
    return true;
}

STAND_IN void Monster::SetMonsterPosActive() {
    posOrder = 6;
    transform().SetLocalPosition(SlotLocalPosition(6));
    gameObject()->SetActive(true);
    state = E_MONSTER_STATE::IDLE;
}

STAND_IN void Monster::SetReadyAction() {
    // A dead or frozen monster keeps its present state and so does not enter the action wait.
    if (IsAlive() && !IsDebuff(E_MON_DEBUFF::FREEZE)) state = E_MONSTER_STATE::ACTION_WAIT;
}

// Steps forward at most one slot, and only when no monster of the same position type holds the
// slot ahead. The reach is tested after the step: from slot 3 with a boundary of 2, the monster
// moves to 2 and hits in the same action.
STAND_IN void Monster::StartMoveAndAttackAction() {
    GameField* field = Field();
    if (!IsAlive() || !field) return;
    state = E_MONSTER_STATE::IDLE;
    Player* player = field->player.Get();
    if (player && player->IsAlive()) {
        if (posOrder > 1 && !field->FindPosOrderMonster(posOrder - 1, monInfo->GetPosType())) {
            --posOrder;
            transform().SetLocalPosition(SlotLocalPosition(posOrder));
        }
        if (monInfo->GetBoundary() >= posOrder) player->AddDmg(monInfo->GetAtk(), true, true);
    }
    // Scheduled even when the player is already dead, so the turn loop still gets its call for the
    // next monster.
    After(gameObject(), 0.1f, [] {
        if (GameField* f = Field()) f->NextMonsterAction();
    });
}

STAND_IN void Monster::SetDmg(int dmg, const TableInfo::BallInfo*, int) {
    if (!IsAlive()) return;
    // Negative damage counts as zero; otherwise it would heal the monster.
    monHP -= std::max(0, dmg);
    if (monHP > 0) return;
    // HP is zeroed and the object switched off before MonsterDie, so IsAlive is already false when
    // the field handles the death. Destroy comes last because MonsterDie still receives this
    // monster.
    monHP = 0;
    auto& run = UserData::Instance().StageData();
    run.AddStageGold(monInfo->GetCoin());
    run.AddStageExp(monInfo->GetExp());
    gameObject()->SetActive(false);
    if (GameField* f = Field()) f->MonsterDie(this);
    engine::GameObject::Destroy(gameObject());
}

STAND_IN void Monster::DecreaseCount(int turns) {
    // Counts stop at zero: a count of 2 lowered by 3 turns ends at 0, not -1.
    for (int& c : list_Debuff)
        if (c > 0) c = std::max(0, c - turns);
}
STAND_IN void Monster::AddDebuffCount(E_MON_DEBUFF type, int amount) {
    SetDebuffCount(type, GetDebuff(type) + amount);
}
STAND_IN void Monster::SetDebuffCount(E_MON_DEBUFF type, int count) {
    // Blindness has its own cap. AddDebuffCount goes through here too, so stacking cannot pass the
    // cap either.
    int cap = type == E_MON_DEBUFF::BLIND ? kBlindCap : kDebuffCap;
    list_Debuff[static_cast<int>(type)] = std::min(count, cap);
}
STAND_IN int Monster::GetDebuff(E_MON_DEBUFF type) const {
    return list_Debuff[static_cast<int>(type)];
}
STAND_IN bool Monster::IsAlive() const {
    // HP alone is not enough: a monster waiting in slot 0 has full HP but is inactive, and counts
    // as not alive.
    return gameObject()->activeInHierarchy() && monHP > 0;
}
STAND_IN int Monster::GetIdx() const {
    return monInfo ? monInfo->GetIdx() : 0;
}
STAND_IN MonsterUI* Monster::GetMonsterUI() const {
    return monUI.Get();
}

STAND_IN void MonsterUI::Serialize(engine::Archive&) {}
STAND_IN void MonsterUI::LateUpdate() {}

// --- Player

STAND_IN void Player::Serialize(engine::Archive& ar) {
    engine::Field(ar, "spBallEff", spBallEff);
    engine::Field(ar, "trStartPos", trStartPos);
    engine::Field(ar, "trEndPos", trEndPos);
    engine::Field(ar, "spRen_ready", spRen_ready);
    engine::Field(ar, "playerUI", playerUI);
}
STAND_IN void Player::Awake() {}

STAND_IN void Player::InitPlayer() {
    transform().SetLocalPosition({-2.5f, 0, 0});
    // HP comes from the run's stored data and so carries over between battles, while shield and
    // miss charges start again at zero.
    auto& run = UserData::Instance().StageData();
    playerHP = run.GetPlayerHP();
    playerMaxHP = run.GetPlayerMaxHP();
    playerShield = playerMaxShield = 0;
    isAlive = true;
    relicMissCount = 0;
}

// Neither flag is used here: the whole amount, at least zero, comes off HP and is returned. At 0
// HP the player is dead until InitPlayer or SetRevive.
STAND_IN int Player::AddDmg(int dmg, bool, bool) {
    dmg = std::max(0, dmg);
    playerHP -= dmg;
    if (playerHP <= 0) {
        playerHP = 0;
        isAlive = false;
    }
    return dmg;
}
STAND_IN void Player::AddHP(int amount) {
    // A dead player gains nothing, negative amounts are ignored and the result stops at the
    // maximum.
    if (isAlive) playerHP = std::min(playerMaxHP, playerHP + std::max(0, amount));
}
STAND_IN void Player::AddHP_Percent(int percent) {
    // Rounded down but worth at least 1 HP: 1 percent of 50 is 0.5, which floors to 0 and is
    // raised to 1.
    AddHP(std::max(1, static_cast<int>(std::floor(percent / 100.0 * playerMaxHP))));
}
STAND_IN void Player::AddMaxHP(int amount) {
    // Both values rise together, so the missing HP stays the same: 60 of 100 plus 20 becomes 80 of
    // 120.
    playerHP += amount;
    playerMaxHP += amount;
}
STAND_IN void Player::SetRevive(int hp) {
    playerHP = hp;
    // AddHP does nothing while this flag is false, so a revive has to set HP and flag itself.
    isAlive = true;
}
STAND_IN void Player::AddShield(int amount) {
    // A negative amount wears the shield down to zero at the lowest; playerMaxShield does not
    // limit it here.
    playerShield = std::max(0, playerShield + amount);
}
STAND_IN void Player::SetShield(int value) {
    playerShield = std::max(0, value);
}
STAND_IN void Player::AddMaxShield(int amount) {
    playerShield += amount;
    playerMaxShield += amount;
}
STAND_IN void Player::InitRelicMissCount() {
    relicMissCount = 0;
}
STAND_IN void Player::SetAnimation(E_PLAYER_STATE s) {
    playerState = s;
}
STAND_IN void Player::StartIdle() {
    SetAnimation(E_PLAYER_STATE::IDLE);
}
STAND_IN void Player::ShowReadyEff(bool, bool) {}
STAND_IN void Player::KillSequence() {
    sequence.Kill();
}
STAND_IN Monster* Player::GetAttackTarget() const {
    return attackTarget.Get();
}

// Hits after 0.5 seconds and ends the attack 1 second later. Target and ball are stored in fields
// because the delayed hit reads them from there.
STAND_IN void Player::StartAttack(Monster* target, int ballIdx, int ballLevel) {
    attackTarget = target;
    shootBallIdx = ballIdx;
    shootBallLevel = ballLevel;
    After(gameObject(), 0.5f, [this] {
        GameField* f = Field();
        // The target may be gone by now, in which case the damage is skipped. The peg damage is
        // read at this moment, not when the attack starts.
        if (Monster* m = attackTarget.Get(); m && f && f->pegManager)
            m->SetDmg(f->pegManager->GetPegDmg(true), TableManager::Data_Ball.GetInfo(shootBallIdx),
                      shootBallLevel);
        // Started outside the target test, so EndPlayerAttack is still reached when there was
        // nobody left to hit.
        After(gameObject(), 1.0f, [] {
            if (GameField* g = Field()) g->EndPlayerAttack();
        });
    });
}

STAND_IN void PlayerUI::Serialize(engine::Archive&) {}
STAND_IN void PlayerUI::LateUpdate() {}
STAND_IN void PlayerUI::SetPlayer(Player* p) {
    player = p;
}
STAND_IN void PlayerUI::RedrawHP(bool) {}
STAND_IN void PlayerUI::RedrawShield(bool) {}
STAND_IN void PlayerUI::RedrawAtkDmg(int dmg) {
    atkDmg = dmg;
}

// --- Effects

STAND_IN EffectManager* EffectManager::Instance() {
    // Code that plays effects must test for null, as Ball::SparkAround does.
    return nullptr;
}
STAND_IN void EffectManager::StartBattleEff(E_BATTLE_EFF, engine::Vec2, float, float, int) {}
STAND_IN void EffectManager::StartBattleEff(E_BATTLE_EFF, engine::Transform*, engine::Vec2, float, float) {}
STAND_IN Eff_Battle* EffectManager::GetBattleEff() {
    return nullptr;
}
STAND_IN void EffectManager::StartMeteorGuideEff(engine::Vec2, float, float) {}
STAND_IN void EffectManager::HideMeteorGuideEff() {}
STAND_IN void EffectManager::StartPinParticleEff(engine::Vec2, engine::Vec2, uint32_t, float) {}
STAND_IN void EffectManager::RemoveAll() {}
STAND_IN void Eff_Battle::ShowEffect(E_BATTLE_EFF, engine::Vec2, float, float, int) {}
STAND_IN void Eff_Battle::EndAnimation() {}
STAND_IN void Eff_Battle::SetEndCB(std::function<void()>) {}

// The end position is unused: the bomb shows at the start point for 1.2 seconds, then hides and
// has the field apply the bomb damage.
STAND_IN void Eff_Bomb::StartBomb(engine::Vec3 start, engine::Vec3) {
    transform().SetPosition(start);
    gameObject()->SetActive(true);
    After(gameObject(), 1.2f, [this] {
        gameObject()->SetActive(false);
        if (GameField* f = Field()) f->SetBombDmg();
    });
}
STAND_IN void Eff_Bomb::HideBomb() {
    gameObject()->SetActive(false);
}
