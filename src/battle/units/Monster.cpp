/*
 * Runs one monster of the battle field: set-up, debuffs, damage with rewards, and its turn.
 * SetReadyAction marks it as waiting, and StartMoveAndAttackAction then applies burn and drain,
 * may move it towards slot 1 and may attack. Moves finish in tween callbacks and attacks in a
 * coroutine, so a turn spans many frames and has to end with one call of NextMonsterAction, or the
 * field would wait for it. Damage from balls, debuffs and reflection all goes through SetDmg, the
 * place where the monster dies. Lower slot numbers are nearer to the player.
 */
#include "battle/units/Monster.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/BattleEvents.h"
#include "battle/BattleTypes.h"
#include "battle/board/E_BALL.h"
#include "battle/effects/E_BATTLE_EFF.h"
#include "core/SpriteAnimation.h"
#include "battle/effects/EffectManager.h"
#include "battle/field/GameField.h"
#include "battle/units/MonsterUI.h"
#include "battle/board/PegManager.h"
#include "battle/units/Player.h"
#include "data/TableManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/core/GameObject.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/tween/TransformTween.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Text.h"
#include "profile/GameManager.h"
#include "profile/UserData.h"

namespace {

// Ids handed to GameManager's ability lookups, so they have to agree with the ability data.
constexpr int kAbilityGold = 9;
constexpr int kAbilityExp = 10;
constexpr int kAbilityDrain = 10010;
constexpr int kAbilityBurnProc = 10011;
constexpr int kAbilityFreezeProc = 10012;
constexpr int kAbilityBlindProc = 10013;
constexpr int kAbilityReflect = 10035;

constexpr float kSkyY = 1.25f;
constexpr float kEntryTime = 0.25f;
constexpr float kFlashTime = 0.08f;
constexpr float kMoveTime = 0.7f;
constexpr float kStayTime = 0.2f;
// Used with SetSpeedBased, so this and kShotSpeed are speeds and not durations: a run of 5 units
// takes 0.5 s.
constexpr float kRunSpeed = 10.0f;
constexpr float kShotSpeed = 15.0f;
constexpr float kLungeTime = 0.09f;
constexpr float kAfterHit = 0.8f;
// The other attack types take the ranged branch of StartAttackAni.
constexpr int kMeleeAtkType = 1;
constexpr int kMaxCoins = 5;

constexpr engine::Color kFreezeTint = engine::Color::FromRGBA8(0, 144, 255);
constexpr engine::Color kFireTint = engine::Color::FromRGBA8(255, 75, 75);
constexpr engine::Color kBlindTint = engine::Color::FromRGBA8(170, 170, 170);
constexpr engine::Color kVampireTint = engine::Color::FromRGBA8(255, 150, 150);
constexpr uint32_t kDrainParticle = 0x00FF00FF;

engine::Vec3 Offset(engine::Vec3 p, float dx, float dy) {
    return {p.x + dx, p.y + dy, p.z};
}

// TRAP has no tint of its own and shows as white, like no debuff.
engine::Color TintOf(E_MON_DEBUFF type) {
    switch (type) {
        case E_MON_DEBUFF::FREEZE:
            return kFreezeTint;
        case E_MON_DEBUFF::FIRE:
            return kFireTint;
        case E_MON_DEBUFF::BLIND:
            return kBlindTint;
        case E_MON_DEBUFF::VAMPIRE:
            return kVampireTint;
        case E_MON_DEBUFF::TRAP:
            break;
    }
    return engine::Color::White();
}

// The ability is checked first, so an inactive one draws no random number.
bool Proc(int ability) {
    return GameManager::IsAbilityActive(ability) && engine::Random::Percent() <= Monster::kProcChance;
}

}  // namespace

void RegisterMonster() {
    engine::TypeRegistry::Register<Monster>("Monster");
}

// Without a field this gives the shared None object, so callers can use the result without a null
// check.
BattleEvents& Monster::Events() const {
    if (GameField* f = field_.Get()) return f->Events();
    return BattleEvents::None();
}

Player* Monster::FieldPlayer() const {
    GameField* f = field_.Get();
    return f ? f->player.Get() : nullptr;
}

void Monster::Serialize(engine::Archive& ar) {
    engine::Field(ar, "pfUI", pfUI);
    engine::Field(ar, "spUnit", spUnit);
    engine::Field(ar, "spShadow", spShadow);
    engine::Field(ar, "trEff", trEff);
    engine::Field(ar, "spFreezeAni", spFreezeAni);
    engine::Field(ar, "listDebuff_Eff", listDebuff_Eff);
}

void Monster::NextMonsterAction() const {
    if (GameField* f = Field()) f->NextMonsterAction();
}

bool Monster::IsGround() const {
    return monInfo && monInfo->GetPosType() == static_cast<int>(E_MON_POSTYPE::GROUND);
}

// Flying monsters stand at the same x as ground ones but kSkyY higher. Without a table row the
// ground height is used, although IsGround is false then.
engine::Vec3 Monster::SlotLocalPosition(int slot) const {
    return {GameManager::GetMonsterPosX(static_cast<float>(slot)), IsGround() || !monInfo ? 0.0f : kSkyY, 0};
}

MonsterUI* Monster::GetMonsterUI() const {
    return monUI.Get();
}

void Monster::ShowUI(bool show) {
    if (MonsterUI* ui = monUI.Get()) ui->gameObject()->SetActive(show);
}

// Needs an active object as well as HP, so a monster prepared in slot 0 and still hidden can
// neither be hit nor act.
bool Monster::IsAlive() const {
    return gameObject()->activeInHierarchy() && monHP > 0;
}

int Monster::GetIdx() const {
    return monInfo ? monInfo->GetIdx() : 0;
}

// --- set-up and entry

bool Monster::SetMonster(int monsterIdx, int slot) {
    // The row is looked up before anything changes, so a failed set-up leaves the monster as it
    // was, apart from a null monInfo.
    monInfo = TableManager::Data_Monster.GetInfo(monsterIdx);
    if (!monInfo) {
        engine::LogError("Monster: no monster row " + std::to_string(monsterIdx));
        return false;
    }
    posOrder = slot;
    monHP = monMaxHP = monInfo->GetHP();
    moveTurn = monInfo->GetMoveTurn();
    atkTurn = monInfo->GetAtkTurn();
    if (spUnit) spUnit->SetSprite(engine::SpriteLibrary::Get(monInfo->GetImg()));
    transform().SetLocalPosition(SlotLocalPosition(slot));

    // The UI is created once and reused by later calls. It hangs under the battle's UI parent or
    // beside the monster, not under it, which is why ShowUI and OnDestroy handle it separately.
    if (!monUI) {
        engine::GameObject* parent = Events().MonsterUIParent();
        if (!parent) parent = gameObject()->parent();
        engine::GameObject* go = engine::Templates::Instantiate(pfUI, parent);
        monUI = go ? go->GetComponent<MonsterUI>() : nullptr;
        if (go && !monUI) engine::GameObject::Destroy(go);
    }
    if (MonsterUI* ui = monUI.Get()) ui->SetMonster(this);

    gameObject()->SetActive(true);
    ShowUI(true);
    state = E_MONSTER_STATE::IDLE;
    // Slot 0 means prepared but not yet on the field: the monster stays hidden until
    // SetMonsterPosActive brings it in.
    if (slot == 0) {
        gameObject()->SetActive(false);
        ShowUI(false);
    }
    return true;
}

// Brings a prepared monster into the entry slot. HP and turn counters stay as SetMonster left
// them; the UI is bound again because the position has changed.
void Monster::SetMonsterPosActive() {
    posOrder = kEntrySlot;
    auto& tr = transform();
    tr.SetLocalPosition(SlotLocalPosition(posOrder));
    if (MonsterUI* ui = monUI.Get()) ui->SetMonster(this);
    gameObject()->SetActive(true);
    ShowUI(true);
    tr.SetLocalScale({0, 0, 1});
    engine::TransformTween::Scale(tr, {1, 1, 1}, kEntryTime).SetEase(engine::Ease::OutBack);
    state = E_MONSTER_STATE::IDLE;
}

void Monster::SetReadyAction() {
    // A frozen monster stays out of the waiting state and so misses its turn.
    if (IsAlive() && !IsDebuff(E_MON_DEBUFF::FREEZE)) state = E_MONSTER_STATE::ACTION_WAIT;
}

// --- debuffs

int Monster::GetDebuff(E_MON_DEBUFF type) const {
    return list_Debuff[static_cast<size_t>(type)];
}

// Stacks add up, and SetDebuffCount then cuts the total at the cap.
void Monster::AddDebuffCount(E_MON_DEBUFF type, int amount) {
    SetDebuffCount(type, GetDebuff(type) + amount);
}

void Monster::SetDebuffCount(E_MON_DEBUFF type, int count) {
    int cap = type == E_MON_DEBUFF::BLIND ? kBlindCap : kDebuffCap;
    list_Debuff[static_cast<size_t>(type)] = std::min(count, cap);
    if (count <= 0) return;
    if (MonsterUI* ui = monUI.Get()) ui->Redraw_Debuff();
    RedrawDebuffColor();
}

void Monster::DecreaseCount(int turns) {
    bool changed = false;
    for (size_t i = 0; i < list_Debuff.size(); ++i) {
        int& c = list_Debuff[i];
        if (c <= 0) continue;
        // Blindness also fades by a tenth of itself each turn.
        int next = static_cast<E_MON_DEBUFF>(i) == E_MON_DEBUFF::BLIND ? c - c / 10 - turns : c - turns;
        c = std::max(0, next);
        changed = true;
    }
    if (!changed) return;
    if (MonsterUI* ui = monUI.Get()) ui->Redraw_Debuff();
    RedrawDebuffColor();
}

void Monster::RedrawDebuffColor() {
    for (auto& e : listDebuff_Eff)
        if (e) e->SetActive(false);
    // One debuff is shown at a time: the first active one in enum order decides both the tint and
    // the effect object, so the order of E_MON_DEBUFF is also the display priority.
    int first = -1;
    for (int i = 0; i < kDebuffCount && first < 0; ++i)
        if (list_Debuff[static_cast<size_t>(i)] > 0) first = i;
    if (first < 0) {
        if (spUnit) spUnit->SetColor(engine::Color::White());
        return;
    }
    auto type = static_cast<E_MON_DEBUFF>(first);
    if (spUnit) spUnit->SetColor(TintOf(type));
    if (engine::GameObject* freeze = spFreezeAni.Get()) {
        if (type == E_MON_DEBUFF::FREEZE) {
            // An overlay that is already active is not started again, so its animation does not
            // jump back.
            if (!freeze->activeSelf())
                if (auto* ani = freeze->GetComponent<SpriteAnimation>()) ani->StartAni(true);
            freeze->SetActive(true);
        } else {
            freeze->SetActive(false);
        }
    }
    // listDebuff_Eff is indexed by the debuff's enum value; a list that is too short or an empty
    // entry simply shows no effect.
    if (first < static_cast<int>(listDebuff_Eff.size()))
        if (engine::GameObject* e = listDebuff_Eff[static_cast<size_t>(first)].Get()) e->SetActive(true);
}

// The colour a hit flash fades back to. It is worked out from the debuffs and not read from the
// sprite, whose colour may still be partway through an earlier flash.
engine::Color Monster::FlashRestColor() const {
    for (E_MON_DEBUFF t :
         {E_MON_DEBUFF::FREEZE, E_MON_DEBUFF::FIRE, E_MON_DEBUFF::BLIND, E_MON_DEBUFF::VAMPIRE})
        if (IsDebuff(t)) return TintOf(t);
    return engine::Color::White();
}

// --- damage

void Monster::ApplyBallEffects(int dmg, const TableInfo::BallInfo& ball, int ballLevel, int hpBefore) {
    int value = ball.GetAbility_Value(ballLevel);
    GameField* field = Field();
    switch (ball.GetIdx()) {
        case E_BALL::ICE: {
            bool cri = field && field->pegManager && field->pegManager->IsPegCri();
            // A level-1 ice ball freezes only on a critical shot; nothing freezes a flying monster.
            if (IsGround() && (ballLevel >= 2 || (ballLevel == 1 && cri)))
                AddDebuffCount(E_MON_DEBUFF::FREEZE, value);
            break;
        }
        case E_BALL::FIRE:
            if (EffectManager* eff = EffectManager::Instance()) {
                engine::Vec3 p = transform().position();
                eff->StartBattleEff(E_BATTLE_EFF::FIREBALL_HIT, {p.x, p.y + 0.5f}, 2, 1.5f, 1);
            }
            break;
        case E_BALL::VAMPIRE:
            if (Player* player = FieldPlayer()) {
                // Heals by the smallest of the three, so overkill gives nothing extra: shot damage
                // 12, hit 20 and 8 HP left heal 8.
                player->AddHP(std::min({player->GetShotPegDmg(), dmg, hpBefore}));
            }
            break;
        case E_BALL::TRAP:
            if (IsGround()) AddDebuffCount(E_MON_DEBUFF::TRAP, value);
            break;
        case E_BALL::BILND:
            AddDebuffCount(E_MON_DEBUFF::BLIND, value);
            break;
        case E_BALL::MAGMA:
            AddDebuffCount(E_MON_DEBUFF::FIRE, value);
            break;
        default:
            break;
    }
    // Each on-hit ability draws its own chance.
    if (Proc(kAbilityDrain)) AddDebuffCount(E_MON_DEBUFF::VAMPIRE, 1);
    if (Proc(kAbilityBurnProc))
        AddDebuffCount(E_MON_DEBUFF::FIRE, GameManager::GetAbilityValue(kAbilityBurnProc));
    if (Proc(kAbilityFreezeProc))
        AddDebuffCount(E_MON_DEBUFF::FREEZE, GameManager::GetAbilityValue(kAbilityFreezeProc));
    if (Proc(kAbilityBlindProc))
        AddDebuffCount(E_MON_DEBUFF::BLIND, GameManager::GetAbilityValue(kAbilityBlindProc));
}

void Monster::SetDmg(int dmg, const TableInfo::BallInfo* ballInfo, int ballLevel) {
    // Damage never heals: a negative amount (a bomb lowered by its abilities) is no hit at all.
    if (!IsAlive() || dmg < 0) return;
    // Effects come before the loss of HP, so even a killing hit heals or spreads its effect, and
    // the flash below already ends in the tint of a new debuff. A hit of 0 passes the check above
    // and still applies effects.
    int hpBefore = monHP;
    if (ballInfo) ApplyBallEffects(dmg, *ballInfo, ballLevel, hpBefore);

    monHP -= dmg;
    if (MonsterUI* ui = monUI.Get()) ui->RedrawHP();
    Events().ShowBattleDmg(Offset(transform().position(), 0, 1), std::to_string(dmg),
                                            engine::Color::Red());

    if (monHP <= 0) {
        // The reward reads the monster's position and row, so it is paid while the object still
        // exists.
        SetMonsterReward();
        // The flash tween holds a raw pointer to the sprite and must not outlive it.
        if (spUnit) engine::TweenManager::KillTarget(spUnit.Get());
        monHP = 0;
        gameObject()->SetActive(false);
        ShowUI(false);
        // The field is told before the object is destroyed, while the pointer it receives is still
        // valid.
        if (GameField* f = Field()) f->MonsterDie(this);
        engine::GameObject::Destroy(gameObject());
        return;
    }
    if (engine::SpriteRenderer* sr = spUnit.Get()) {
        // Ends a flash still running from the last hit, so two tweens do not write the same
        // colour.
        engine::TweenManager::KillTarget(sr);
        engine::Tween::ToColor(
            sr, [sr] { return sr->color; }, [sr](engine::Color c) { sr->SetColor(c); }, FlashRestColor(),
            kFlashTime)
            .From(engine::Color::Red());
    }
}

// Adds gold and experience to the run, each raised by its ability's percentage and rounded down:
// 12 coins at 20 percent give 12 + 2 = 14. The coins that fly are for show; the sum is booked
// before they start.
void Monster::SetMonsterReward() {
    if (!monInfo) return;
    int coin = monInfo->GetCoin();
    int exp = monInfo->GetExp();
    int gold = coin;
    if (GameManager::IsAbilityActive(kAbilityGold))
        gold += static_cast<int>(std::floor(GameManager::GetAbilityValue(kAbilityGold) / 100.0 * coin));
    if (GameManager::IsAbilityActive(kAbilityExp))
        exp += static_cast<int>(std::floor(GameManager::GetAbilityValue(kAbilityExp) / 100.0 * exp));
    auto& run = UserData::Instance().StageData();
    run.AddStageGold(gold);
    run.AddStageExp(exp);
    BattleEvents& hud = Events();
    hud.RedrawExp();
    if (gold <= 0) return;
    engine::Vec3 at = transform().position();
    // Up to five gold is shown as single coins, so 3 gold sends three coins of 1.
    if (gold <= kMaxCoins) {
        for (int i = 0; i < gold; ++i) hud.StartBattleGoldEff(1, at);
        return;
    }
    // Five coins that add up to the gold: the last one takes the remainder.
    int each = gold / kMaxCoins;
    for (int i = 0; i < kMaxCoins - 1; ++i) hud.StartBattleGoldEff(each, at);
    // For 17 gold, four coins carry 3 and this one 3 + 2 = 5.
    hud.StartBattleGoldEff(each + gold % kMaxCoins, at);
}

// --- the monster's action

void Monster::StartMoveAndAttackAction() {
    if (!IsAlive() || !monInfo) return;
    // Out of the waiting state whatever follows, so the phase never picks it twice.
    state = E_MONSTER_STATE::IDLE;
    Player* player = FieldPlayer();
    if (!player || !player->IsAlive()) {
        NextMonsterAction();
        return;
    }
    if (IsDebuff(E_MON_DEBUFF::FIRE)) {
        // Two percent of the maximum HP rounded down, but at least 1: 120 gives 2, and 30 gives
        // 0.6 and so 1.
        int burn = std::max(1, static_cast<int>(std::floor(monMaxHP * 0.02)));
        int before = monHP;
        SetDmg(burn, nullptr, 1);
        // A monster killed by its burn does not act, so the turn is passed on here. The drain
        // below does the same.
        if (before - burn <= 0) {
            NextMonsterAction();
            return;
        }
    }
    if (IsDebuff(E_MON_DEBUFF::VAMPIRE)) {
        // A share of the current HP, not the maximum, so it shrinks as the monster weakens: 5
        // percent of 130 HP is 6.5 and takes 6. The player gains the same amount.
        int drain = std::max(
            1, static_cast<int>(std::floor(GameManager::GetAbilityValue(kAbilityDrain) / 100.0 * monHP)));
        int before = monHP;
        engine::Vec3 from = transform().position();
        SetDmg(drain, nullptr, 1);
        player->AddHP(drain);
        if (before - drain <= 0) {
            NextMonsterAction();
            return;
        }
        if (EffectManager* eff = EffectManager::Instance()) {
            engine::Vec3 to = player->transform().position();
            eff->StartPinParticleEff({from.x, from.y + 0.5f}, {to.x, to.y + 0.05f}, kDrainParticle, 0.3f);
        }
    }
    // With a boundary of 3, a monster in slot 5 just moves, one in slot 2 moves and then attacks,
    // and one in slot 1 attacks on the spot.
    if (monInfo->GetBoundary() >= posOrder) {
        if (posOrder == 1)
            StartAttack();
        else
            StartMove(true);
    } else {
        StartMove(false);
    }
}

// Counts down to the next step and, when it is due, moves the monster in its lane. `attack` tells
// what follows, whether it moved or not: StartAttack, or the end of the turn.
void Monster::StartMove(bool attack) {
    --moveTurn;
    MonsterUI* ui = monUI.Get();
    // A trap holds the monster even when the countdown is up. It can still attack from where it
    // stands.
    if (moveTurn > 0 || IsDebuff(E_MON_DEBUFF::TRAP)) {
        if (ui && ui->lbPosOrder) ui->lbPosOrder->SetText(std::to_string(moveTurn));
        state = E_MONSTER_STATE::IDLE;
        if (attack)
            StartAttack();
        else
            NextMonsterAction();
        return;
    }
    moveTurn = monInfo->GetMoveTurn();
    if (ui && ui->lbPosOrder) ui->lbPosOrder->SetText(std::to_string(moveTurn));
    state = E_MONSTER_STATE::RUN;

    GameField* field = Field();
    int lane = monInfo->GetPosType();
    // Without a field there is nobody to collide with, so every slot counts as free.
    auto isFree = [&](int slot) { return !field || !field->FindPosOrderMonster(slot, lane); };
    float time = kStayTime;
    int step = monInfo->GetMoveValue();
    if (step > 0) {
        bool moved = false;
        // The farthest free step first; only the monster's own lane can block it.
        for (int k = step; k >= 1 && !moved; --k) {
            // From slot 5 with a move value of 2 this tries slot 3, then 4. The lower limit keeps
            // long steps from passing slot 1.
            int candidate = std::max(1, posOrder - k);
            if (isFree(candidate)) {
                posOrder = candidate;
                time = kMoveTime;
                moved = true;
            }
        }
        // Lets a monster with a move value of 1 jump over one blocker: in slot 5 with 4 taken it
        // goes to 3 if that is free.
        if (!moved && posOrder > 2 && isFree(posOrder - 2)) {
            posOrder -= 2;
            time = kMoveTime;
        }
    }

    auto& tr = transform();
    engine::TweenManager::KillTarget(gameObject());
    // Runs even if the slot did not change, as a short wait of kStayTime, because its completion
    // carries the turn on. The callback holds a raw `this`, so OnDestroy has to kill the tween.
    engine::TransformTween::MoveLocal(tr, SlotLocalPosition(posOrder), time)
        .SetEase(engine::Ease::InOutQuad)
        .OnComplete([this, attack] {
            if (attack)
                StartAttack();
            else
                NextMonsterAction();
        });
}

// Counts down to the attack: with a value of 2 the first call shows 1 and ends the turn, and the
// second attacks and resets the counter to 2. The coroutine then takes over the duty to end the
// turn.
void Monster::StartAttack() {
    --atkTurn;
    MonsterUI* ui = monUI.Get();
    if (atkTurn > 0) {
        state = E_MONSTER_STATE::IDLE;
        if (ui && ui->lbAtkTurn) ui->lbAtkTurn->SetText(std::to_string(atkTurn));
        NextMonsterAction();
        return;
    }
    atkTurn = monInfo->GetAtkTurn();
    if (ui && ui->lbAtkTurn) ui->lbAtkTurn->SetText(std::to_string(atkTurn));
    attackRoutine.Stop();
    attackRoutine = StartRoutine(StartAttackAni());
}

engine::Routine Monster::StartAttackAni() {
    // The UI is hidden for the whole attack and shown again just before the turn is handed on.
    ShowUI(false);
    state = E_MONSTER_STATE::RUN;
    Player* player = FieldPlayer();
    engine::Vec3 target = player ? player->transform().position() : transform().position();
    bool ground = IsGround();
    auto& tr = transform();

    if (monInfo->GetAtkType() == kMeleeAtkType) {
        // Stops short of the player, 0.8 to the right, and a flying monster also 0.8 above. The
        // lunge then closes in from there.
        engine::Vec3 runPoint = ground ? Offset(target, 0.8f, 0) : Offset(target, 0.8f, 0.8f);
        co_await engine::TransformTween::Move(tr, runPoint, kRunSpeed)
            .SetSpeedBased()
            .SetEase(engine::Ease::OutQuad)
            .WaitForEnd();
        co_await engine::WaitSeconds{0.2f};
        engine::Vec3 lunge = ground ? Offset(target, 0.6f, 0) : Offset(target, 0.2f, 0.5f);
        engine::TransformTween::Move(tr, lunge, kLungeTime);
        co_await engine::WaitSeconds{kLungeTime};
        // The hit lands when the lunge has had its full time, so damage and contact fall together.
        PlayerAttack();
        // Killed by its own reflected hit: the attack ends with the monster.
        if (!IsAlive()) co_return;
        if (ground)
            engine::TransformTween::Move(tr, runPoint, kLungeTime);
        else
            engine::TransformTween::Jump(tr, runPoint, 0.3f, 1, 0.15f);
        co_await engine::WaitSeconds{kAfterHit};
        if (spUnit) engine::TweenManager::KillTarget(spUnit.Get());
        state = E_MONSTER_STATE::RUN;
        // Goes back to the slot's own position, which posOrder has held unchanged during the
        // attack.
        co_await engine::TransformTween::MoveLocal(tr, SlotLocalPosition(posOrder), kRunSpeed)
            .SetSpeedBased()
            .WaitForEnd();
    } else {
        engine::GameObject* shot = trEff.Get();
        if (shot) {
            auto& st = shot->transform();
            // Put back to the monster on each attack, since the last shot ended at the player.
            st.SetLocalPosition({-0.5f, 0.4f, 0});
            st.SetLocalScale({0, 0, 1});
            engine::TransformTween::Scale(st, {1, 1, 1}, 0.2f);
            shot->SetActive(true);
        }
        co_await engine::WaitSeconds{0.2f};
        if (shot)
            co_await engine::TransformTween::Move(shot->transform(), Offset(target, 0, 0.4f), kShotSpeed)
                .SetSpeedBased()
                .WaitForEnd();
        PlayerAttack();
        if (!IsAlive()) co_return;
        if (shot) shot->SetActive(false);
        co_await engine::WaitSeconds{kAfterHit};
    }
    state = E_MONSTER_STATE::IDLE;
    ShowUI(true);
    NextMonsterAction();
}

void Monster::PlayerAttack() {
    Player* player = FieldPlayer();
    if (!player || !monInfo) return;
    int blind = GetDebuff(E_MON_DEBUFF::BLIND);
    // The blind count is the chance to miss in percent: at 30, draws below 30 miss.
    if (blind > 0 && engine::Random::Percent() < blind) {
        Events().ShowBattleDmg(Offset(player->transform().position(), 0.4f, 0.6f), "MISS",
                                                engine::Color::White());
        return;
    }
    int dealt = player->AddDmg(monInfo->GetAtk(), true, true);
    // Reflects the damage the player really took, so a hit reduced to 0 sends nothing back.
    if (dealt > 0 && GameManager::IsAbilityActive(kAbilityReflect)) {
        SetDmg(dealt, nullptr, 1);
        // Its attack routine ends with it, so the turn is handed on here.
        if (!IsAlive()) NextMonsterAction();
    }
}

void Monster::OnDestroy() {
    // The UI is not a child of the monster, so it would stay on screen if it were not destroyed
    // here.
    if (MonsterUI* ui = monUI.Get()) engine::GameObject::Destroy(ui->gameObject());
    // The shot's tweens target the shot itself, so killing those of the monster does not cover
    // them.
    if (engine::GameObject* shot = trEff.Get()) engine::TweenManager::KillTarget(shot);
    engine::TweenManager::KillTarget(gameObject());
    attackRoutine.Stop();
}

void Monster::SetField(GameField* field) {
    field_ = field;
}

GameField* Monster::Field() const {
    return field_.Get();
}
