/*
 * Keeps the player's HP, shield and miss charges, and mirrors them to the HP widget, floating
 * texts, sounds and skeleton animations. InitPlayer loads a battle's starting values from the
 * saved run and must run before damage or healing means anything. AddDmg then passes a hit through
 * the miss checks, the shield and the defence before it touches HP, and is where the player dies;
 * SetRevive brings the player back. The skeleton's frames reach the screen through DrawSkeleton,
 * which copies them to two sprite renderers.
 */
#include "battle/units/Player.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/BattleEvents.h"
#include "battle/BattleTypes.h"
#include "battle/effects/E_BATTLE_EFF.h"
#include "battle/effects/EffectManager.h"
#include "battle/field/GameField.h"
#include "battle/units/Monster.h"
#include "battle/board/PegManager.h"
#include "battle/units/PlayerUI.h"
#include "core/GameUtil.h"
#include "core/LocalizationManager.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TransformTween.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "profile/GameManager.h"
#include "profile/UserData.h"

namespace {

constexpr int kAbilityDefence = 3;
constexpr int kAbilityShield = 101;
constexpr int kAbilityMissCharges = 114;
constexpr int kAbilityReloadMiss = 116;

constexpr const char* kReadyId = "ready_eff";
constexpr const char* kReadyPulseId = "ready_eff_2";
constexpr float kReadyScaleTime = 0.3f;
constexpr float kReadyPulse = 0.3f;
constexpr float kReadyPulseTime = 0.4f;

constexpr engine::Color kShieldColor = engine::Color::FromRGBA8(0x00, 0xAD, 0xFF);
constexpr engine::Color kHealColor{0, 1, 0, 1};
constexpr engine::Vec3 kTextAt{0.4f, 0.6f, 0};

}  // namespace

void RegisterPlayer() {
    engine::TypeRegistry::Register<Player>("Player");
}

// Falls back to the None object when no field is set, so callers can raise events without a null
// check.
BattleEvents& Player::Events() const {
    if (GameField* f = field_.Get()) return f->Events();
    return BattleEvents::None();
}

void Player::Serialize(engine::Archive& ar) {
    engine::Field(ar, "spBallEff", spBallEff);
    engine::Field(ar, "trStartPos", trStartPos);
    engine::Field(ar, "trEndPos", trEndPos);
    engine::Field(ar, "spRen_ready", spRen_ready);
    engine::Field(ar, "playerUI", playerUI);
    engine::Field(ar, "skeleton_Player", skeleton_Player);
    engine::Field(ar, "meshRen", meshRen);
    engine::Field(ar, "spWeapon", spWeapon);
}

void Player::Awake() {
    engine::SkeletonAnimation* sk = skeleton_Player.Get();
    if (!sk) return;
    sk->SetFrameChangedHandler([this](engine::SkeletonAnimation&) { DrawSkeleton(); });
    // Only the hit reaction returns to idle here. The attack pose is ended by StartAttackAni, and
    // "Die" is left alone so that a dead player does not stand up again.
    sk->AddCompleteListener(this, [this](const std::string& animation) {
        if (animation == "Damage") PlaySkeleton("Idle", true);
    });
    DrawSkeleton();
}

void Player::OnDestroy() {
    // The frame handler captures this player, so it is cleared before the player goes away; the
    // routines and the sequence are stopped for the same reason.
    if (engine::SkeletonAnimation* sk = skeleton_Player.Get()) sk->SetFrameChangedHandler(nullptr);
    attackRoutine.Stop();
    specialRoutine.Stop();
    KillSequence();
}

// --- looks

void Player::DrawSkeleton() {
    engine::SkeletonAnimation* sk = skeleton_Player.Get();
    if (!sk) return;
    if (engine::SpriteRenderer* body = meshRen.Get()) {
        const std::string& frame = sk->FrameSprite();
        // An empty frame name keeps the body's last sprite, whereas an empty attachment name below
        // clears the weapon.
        if (!frame.empty()) body->SetSprite(engine::SpriteLibrary::Get(frame));
        body->SetColor(sk->color());
    }
    if (engine::SpriteRenderer* weapon = spWeapon.Get()) {
        const std::string& sprite = sk->AttachmentSprite(kWeaponSlot);
        weapon->SetSprite(sprite.empty() ? nullptr : engine::SpriteLibrary::Get(sprite));
        weapon->SetColor(sk->color());
        auto anchor = sk->SlotAnchor(kWeaponSlot);
        weapon->transform().SetLocalPosition({anchor.position.x, anchor.position.y, 0});
        weapon->transform().SetLocalRotation(anchor.rotation);
    }
}

std::optional<int> Player::GetWeaponIdx() {
    auto weapon = UserData::Instance().EquipData().GetEquip(E_EQUIP_ORDER::WEAPON);
    return weapon ? std::optional<int>(weapon->GetIdx()) : std::nullopt;
}

void Player::PlaySkeleton(std::string_view name, bool loop) {
    if (engine::SkeletonAnimation* sk = skeleton_Player.Get())
        GameUtil::StartSkeletonAnimation(*sk, 0, name, loop, GetWeaponIdx());
}

void Player::SetAnimation(E_PLAYER_STATE s) {
    // An inactive player keeps its old playerState too, because the return comes before the
    // assignment.
    if (!gameObject()->activeInHierarchy()) return;
    playerState = s;
    if (s == E_PLAYER_STATE::ATTACK)
        PlaySkeleton("Attack", false);
    else
        PlaySkeleton("Idle", true);
}

void Player::StartIdle() {
    SetAnimation(E_PLAYER_STATE::IDLE);
}

void Player::ShowText(engine::Vec3 offset, const std::string& text, engine::Color color) const {
    Events().ShowBattleDmg(transform().position() + offset, text, color);
}

void Player::PlayHealEffect() {
    if (EffectManager* eff = EffectManager::Instance()) {
        engine::Vec3 p = transform().position();
        eff->StartBattleEff(E_BATTLE_EFF::HEAL, &transform(), {p.x, p.y - 0.25f}, 4, 2);
    }
    Events().PlaySfx("sfx_skill_healing");
}

void Player::ShowReadyEff(bool show, bool animated) {
    engine::SpriteRenderer* glow = spRen_ready.Get();
    if (!glow) return;
    engine::GameObject* go = glow->gameObject();
    if (!animated) {
        go->SetActive(show);
        return;
    }
    auto& tr = glow->transform();
    if (show) {
        // The object's active flag doubles as the "already shown" test, so repeated calls while a
        // shot collects hits do not restart the growth or the pulse.
        if (go->activeSelf()) return;
        engine::TweenManager::Kill(kReadyId);
        engine::TweenManager::Kill(kReadyPulseId);
        tr.SetLocalScale({0, 0, 1});
        engine::TransformTween::Scale(tr, {1.2f, 1.2f, 1}, kReadyScaleTime).SetId(kReadyId);
        go->SetActive(true);
        // The endless yoyo swings the brightness between 1 and 1.3. The lambda holds a raw pointer
        // to the glow, so the link ties the tween's life to it.
        engine::Tween::Value(0, kReadyPulse, kReadyPulseTime, [glow](float v) { glow->hsvBright = 1 + v; })
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetLink(glow)
            .SetId(kReadyPulseId);
        return;
    }
    engine::TweenManager::Kill(kReadyId);
    engine::TweenManager::Kill(kReadyPulseId);
    // The object is switched off only after the shrink has finished; doing it at once would hide
    // the animation.
    engine::TransformTween::Scale(tr, {0, 0, 1}, kReadyScaleTime).SetId(kReadyId).OnComplete([go] {
        go->SetActive(false);
    });
}

// --- set-up

void Player::InitPlayer() {
    transform().SetLocalPosition(kStagePosition);
    auto& run = UserData::Instance().StageData();
    playerHP = run.GetPlayerHP();
    playerMaxHP = run.GetPlayerMaxHP();
    // The shield is a percentage of max HP, rounded down, so playerMaxHP must be read first: 15
    // percent of 130 is 19.5 and gives 19.
    playerShield = playerMaxShield =
        static_cast<int>(std::floor(GameManager::GetAbilityValue(kAbilityShield) / 100.0 * playerMaxHP));
    isAlive = true;
    StartIdle();
    if (engine::SkeletonAnimation* sk = skeleton_Player.Get()) sk->SetColor(engine::Color::White());
    if (PlayerUI* ui = playerUI.Get()) {
        ui->SetPlayer(this);
        ui->RedrawHP(false);
        ui->RedrawShield(false);
        GameField* field = Field();
        ui->RedrawAtkDmg(field && field->pegManager ? field->pegManager->GetPegDmg(true) : 0);
    }
    ShowReadyEff(false, false);
    if (engine::SkeletonAnimation* sk = skeleton_Player.Get())
        GameUtil::SetWeaponAttachment(*sk, GetWeaponIdx());
    InitRelicMissCount();
}

void Player::InitRelicMissCount() {
    relicMissCount = GameManager::IsAbilityActive(kAbilityMissCharges)
                         ? GameManager::GetAbilityValue(kAbilityMissCharges)
                         : 0;
}

// --- damage and healing

int Player::AddDmg(int dmg, bool shield, bool defence) {
    // A negative amount (a cost lowered below zero) is no hit at all; damage never heals.
    if (dmg < 0) return 0;
    // A charge is used up before anything else is looked at, whatever the two flags say, and
    // neither shield nor HP changes.
    if (relicMissCount > 0) {
        --relicMissCount;
        ShowText(kTextAt, "MISS", engine::Color::White());
        return 0;
    }
    GameField* field = Field();
    if (GameManager::IsAbilityActive(kAbilityReloadMiss) && field && field->isReload) {
        ShowText(kTextAt, "MISS", engine::Color::White());
        return 0;
    }
    if (shield && playerShield > 0) {
        // A shield of 30 takes a hit of 12 whole, keeps 18, and 0 is returned because nothing
        // reached HP.
        if (playerShield >= dmg) {
            AddShield(-dmg);
            ShowText(kTextAt, std::to_string(dmg), kShieldColor);
            return 0;
        }
        // The broken shield's old value is needed for both the text and the subtraction, so it is
        // cleared last. A shield of 5 against 12 leaves 7 to go on.
        ShowText(kTextAt, std::to_string(playerShield), kShieldColor);
        dmg -= playerShield;
        SetShield(0);
    }
    // Defence is a flat amount taken from what the shield let through: with a defence of 2, those
    // 7 become 5. A hit reduced to 0 or less ends here without touching HP.
    if (defence && GameManager::IsAbilityActive(kAbilityDefence)) {
        dmg -= GameManager::GetAbilityValue(kAbilityDefence);
        if (dmg <= 0) {
            ShowText(kTextAt, LocalizationManager::Instance().GetLocal("str_hit_defence"),
                     engine::Color::White());
            return 0;
        }
    }
    Events().PlaySfx("sfx_c_hit");
    playerHP -= dmg;
    if (PlayerUI* ui = playerUI.Get()) ui->RedrawHP(true);
    ShowText({0, 1.2f, 0}, std::to_string(dmg), engine::Color::Red());
    if (playerHP <= 0) {
        playerHP = 0;
        // Further hits on a dead player still come through here; the flag keeps the death
        // animation from starting again.
        if (isAlive) {
            isAlive = false;
            PlaySkeleton("Die", false);
        }
    } else {
        PlaySkeleton("Damage", false);
    }
    // The result is not capped by the HP that was left: a hit of 10 on 4 HP returns 10.
    return dmg;
}

void Player::AddHP(int amount) {
    if (!isAlive) return;
    amount = std::max(0, amount);
    int old = playerHP;
    // The outer max keeps healing from lowering HP that already stands above the maximum. At 90 of
    // 100, healing 25 gives 100 and the text shows the 10 actually gained.
    int next = std::max(old, std::min(playerMaxHP, old + amount));
    playerHP = next;
    ShowText({0, 0.6f, 0}, std::to_string(next - old), kHealColor);
    if (PlayerUI* ui = playerUI.Get()) ui->RedrawHP(true);
    PlayHealEffect();
}

void Player::AddHP_Percent(int percent) {
    if (!isAlive) return;
    // Rounds down but heals at least 1: 1 percent of 50 is 0.5 and still gives 1.
    AddHP(std::max(1, static_cast<int>(std::floor(percent / 100.0 * playerMaxHP))));
}

void Player::AddMaxHP(int amount) {
    // Both values move by the same amount, so the missing HP stays the same: 60 of 100 plus 20
    // becomes 80 of 120.
    playerHP += amount;
    playerMaxHP += amount;
    if (PlayerUI* ui = playerUI.Get()) ui->RedrawHP(true);
    Events().PlaySfx("sfx_skill_healing");
}

void Player::SetRevive(int hp) {
    // Coming back with 0 HP would be alive in name only.
    playerHP = std::clamp(hp, 1, std::max(1, playerMaxHP));
    if (PlayerUI* ui = playerUI.Get()) ui->RedrawHP(true);
    isAlive = true;
    PlaySkeleton("Idle", true);
    PlayHealEffect();
}

void Player::AddShield(int amount) {
    // A negative amount drains the shield, as AddDmg does, with 0 as the floor. There is no upper
    // limit, so the shield can exceed playerMaxShield.
    playerShield = std::max(0, playerShield + amount);
    if (PlayerUI* ui = playerUI.Get()) ui->RedrawShield(true);
}

void Player::SetShield(int value) {
    playerShield = std::max(0, value);
    if (PlayerUI* ui = playerUI.Get()) ui->RedrawShield(true);
}

void Player::AddMaxShield(int amount) {
    playerShield += amount;
    playerMaxShield += amount;
    if (PlayerUI* ui = playerUI.Get()) ui->RedrawShield(true);
}

void Player::SetField(GameField* field) {
    field_ = field;
}

GameField* Player::Field() const {
    return field_.Get();
}
