/*
 * Turns button keys and typed numbers into hero animations, spells and placed monsters. Start
 * loads the tables, then InitData puts the stage into its resting state. Spells are routines held
 * by one handle each, so pressing a button again replaces its earlier run. Since they pause
 * between effects, they look up the effect manager and resolve their references again after
 * waiting. The skeleton's frame callback copies each pose onto ordinary sprite renderers, and
 * listMonster is shared by placement, the state buttons and the meteor's targeting.
 */
#include "tools/Movie_Scene.h"

#include "tools/ToolsTypes.h"

#ifdef PEG_DEV_TOOLS

#include <charconv>
#include <cmath>
#include <optional>

#include "battle/effects/E_BATTLE_EFF.h"
#include "battle/effects/Eff_Battle.h"
#include "battle/effects/EffectManager.h"
#include "core/GameResources.h"
#include "core/GameUtil.h"
#include "core/SoundManager.h"
#include "data/TableManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/SpriteField.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Templates.h"
#include "engine/tween/ShakeTween.h"
#include "engine/tween/TransformTween.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/InputField.h"
#include "profile/UserData.h"
#include "tools/Movie_Monster.h"

void RegisterMovie_Scene() {
    engine::TypeRegistry::Register<Movie_Scene>("Movie_Scene")
        .Method("OnClick_Player", &Movie_Scene::OnClick_Player)
        .Method("OnClick_Monster", &Movie_Scene::OnClick_Monster);
}

namespace {

constexpr std::string_view kWeaponSlot = "Weapon";
constexpr engine::Color kGrey{0.4f, 0.4f, 0.4f, 1};

// The whole number in a field; 0 when it holds anything else.
int NumberIn(const engine::InputField* f) {
    if (!f) return 0;
    const std::string& s = f->text();
    int v = 0;
    // The whole text must be used up: "12" gives 12, but "12a" stops before the end and gives 0. A
    // number too large for an int also gives 0.
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && end == s.data() + s.size() ? v : 0;
}

void PlaySfx(const char* name) {
    if (SoundManager* s = SoundManager::Instance()) s->PlaySFXSound(name, 0.6f, false, 0);
}

void TintTo(engine::SpriteRenderer* sr, engine::Color color, float duration) {
    if (!sr) return;
    // An earlier fade on the same renderer is ended first, or two tweens would write its colour in
    // turn.
    engine::TweenManager::KillTarget(sr);
    engine::Tween::ToColor(
        sr, [sr] { return sr->color; }, [sr](engine::Color c) { sr->SetColor(c); }, color, duration);
}

engine::Vec2 XY(const engine::Vec3& v) {
    return {v.x, v.y};
}

}  // namespace

// Lower monsters get higher orders: y of -0.5 gives 50 and 0.25 gives -25. The cut is toward zero,
// so 0.009 and -0.009 both give 0.
int Movie_Scene::DepthOrder(float y) {
    return static_cast<int>(std::trunc(static_cast<double>(y) * -100.0));
}

void Movie_Scene::Serialize(engine::Archive& ar) {
    engine::Field(ar, "field", field);
    engine::Field(ar, "spBG", spBG);
    engine::Field(ar, "skeleton_Player", skeleton_Player);
    engine::Field(ar, "spPlayerMagic", spPlayerMagic);
    engine::Field(ar, "pfMonster", pfMonster);
    engine::Field(ar, "parent_Monster", parent_Monster);
    engine::Field(ar, "inputField_monIdx", inputField_monIdx);
    engine::Field(ar, "inputField_Weapon", inputField_Weapon);
    engine::Field(ar, "list_BG", list_BG);
    engine::Field(ar, "selectBG", selectBG);
}

void Movie_Scene::Awake() {
    if (engine::SkeletonAnimation* sk = skeleton_Player.Get())
        sk->SetFrameChangedHandler([this](engine::SkeletonAnimation&) { DrawSkeleton(); });
}

void Movie_Scene::Start() {
    // The design data from the shipped tables alone: no remote overrides here.
    TableManager& tm = TableManager::Instance();
    // The text source, preferences, remote values and after-load step are all set before
    // StartLoadTableData, which runs with them. A failed load is only logged, and InitData still
    // follows.
    tm.SetTextSource([](std::string_view path) { return engine::Resources::LoadText(path); });
    tm.SetPreferenceStore(&engine::Prefs::Store());
    tm.SetRemoteValues({});
    tm.SetAfterLoad([] {
        GameResources::LoadAtlasAll();
        GameResources::LoadAudioData();
    });
    if (!tm.StartLoadTableData()) engine::LogError("Movie_Scene: " + tm.GetLoadError());
    InitData();
}

void Movie_Scene::OnDestroy() {
    // The handler captures this scene, so it is taken off before the skeleton could call into a
    // destroyed object.
    if (engine::SkeletonAnimation* sk = skeleton_Player.Get()) sk->SetFrameChangedHandler(nullptr);
}

// ---- the player

void Movie_Scene::DrawSkeleton() {
    engine::SkeletonAnimation* sk = skeleton_Player.Get();
    if (!sk) return;
    if (auto* body = sk->gameObject()->GetComponent<engine::SpriteRenderer>()) {
        const std::string& frame = sk->FrameSprite();
        // An empty frame name keeps the last body picture, whereas an empty weapon attachment
        // below clears the weapon's picture.
        if (!frame.empty()) body->SetSprite(engine::SpriteLibrary::Get(frame));
        body->SetColor(sk->color());
    }
    engine::GameObject* w = sk->gameObject()->FindPath(std::string(kWeaponSlot));
    if (auto* weapon = w ? w->GetComponent<engine::SpriteRenderer>() : nullptr) {
        const std::string& sprite = sk->AttachmentSprite(kWeaponSlot);
        weapon->SetSprite(sprite.empty() ? nullptr : engine::SpriteLibrary::Get(sprite));
        weapon->SetColor(sk->color());
        // The weapon is a separate object under the skeleton, so its slot's position and turn are
        // copied at every frame change to keep it in the hand.
        const auto anchor = sk->SlotAnchor(kWeaponSlot);
        weapon->transform().SetLocalPosition({anchor.position.x, anchor.position.y, 0});
        weapon->transform().SetLocalRotation(anchor.rotation);
    }
}

void Movie_Scene::PlayPlayer(std::string_view name, bool loop) {
    engine::SkeletonAnimation* sk = skeleton_Player.Get();
    if (!sk) return;
    // This passes the weapon equipped in the profile, not selectWeapon. Each caller therefore
    // follows with RedrawWeapon, which puts the showcase's choice on the slot.
    auto equipped = UserData::Instance().EquipData().GetEquip(E_EQUIP_ORDER::WEAPON);
    GameUtil::StartSkeletonAnimation(*sk, 0, name, loop,
                                     equipped ? std::optional<int>(equipped->GetIdx()) : std::nullopt);
}

void Movie_Scene::RedrawWeapon() {
    engine::SkeletonAnimation* sk = skeleton_Player.Get();
    // The number becomes an attachment name: 10001 gives "weapon_10001", while 0, which is also
    // what unreadable input yields, selects the slot's own "Weapon".
    if (!sk || !sk->HasSlot(kWeaponSlot)) return;
    // A weapon the skeleton lacks falls back to the slot's own (logged by the skeleton).
    sk->SetAttachment(kWeaponSlot,
                      selectWeapon == 0 ? std::string(kWeaponSlot) : "weapon_" + std::to_string(selectWeapon));
}

void Movie_Scene::AttackPlayer() {
    // Stays on after the attack animation; the spell routines switch it off at their end, and
    // InitData does so on a reset.
    if (spPlayerMagic) spPlayerMagic->gameObject()->SetActive(true);
    PlayPlayer("Attack", false);
    RedrawWeapon();
}

void Movie_Scene::InitData() {
    selectWeapon = kDefaultWeapon;
    PlayPlayer("Idle", true);
    RedrawWeapon();
    for (auto& m : listMonster)
        if (Movie_Monster* mon = m.Get()) engine::GameObject::Destroy(mon->gameObject());
    listMonster.clear();
    if (spPlayerMagic) spPlayerMagic->gameObject()->SetActive(false);
    meteor_.Stop();
    thunder_.Stop();
    // A stopped meteor would leave its markers looping and the stage grey.
    if (EffectManager* fx = EffectManager::Instance()) fx->HideMeteorGuideEff();
    TintTo(spBG.Get(), engine::Color::White(), 0.3f);
}

// Only the earlier run of the same spell is stopped. Different spells have their own handles and
// may overlap.
void Movie_Scene::StartSpell(engine::RoutineHandle& handle, engine::Routine routine) {
    handle.Stop();
    handle = StartRoutine(std::move(routine));
}

void Movie_Scene::OnClick_Player(const std::string& key) {
    PlaySfx("sfx_block");
    if (key == "IDLE" || key == "ATTACK" || key == "DIE" || key == "HIT") {
        const bool loop = key == "IDLE";
        PlayPlayer(key == "IDLE" ? "Idle" : key == "ATTACK" ? "Attack" : key == "DIE" ? "Die" : "Damage", loop);
        RedrawWeapon();
    } else if (key == "METEOR") {
        AttackPlayer();
        StartSpell(meteor_, StartMeteorAni());
    } else if (key == "LIGHTNING") {
        AttackPlayer();
        StartSpell(thunder_, StartThunderAttack());
    } else if (key == "BLIZZARD") {
        AttackPlayer();
        StartSpell(blizzard_, StartBlizzardAttack());
    } else if (key == "INIT") {
        InitData();
    } else if (key == "BG") {
        // Guards the remainder below against division by zero. With three pictures the index runs
        // 0, 1, 2 and back to 0.
        if (list_BG.empty()) return;
        selectBG = (selectBG + 1) % static_cast<int>(list_BG.size());
        if (spBG) spBG->SetSprite(list_BG[selectBG]);
    } else if (key == "WEAPON") {
        // Only stores the number; the weapon shown changes with the next animation or spell,
        // through RedrawWeapon.
        selectWeapon = NumberIn(inputField_Weapon.Get());
    }
}

bool Movie_Scene::IsRunning(std::string_view routine) const {
    if (routine == "StartMeteorAni") return meteor_.IsRunning();
    if (routine == "StartThunderAttack") return thunder_.IsRunning();
    if (routine == "StartBlizzardAttack") return blizzard_.IsRunning();
    return false;
}

// ---- monsters

void Movie_Scene::OnClick_Monster(const std::string& key) {
    PlaySfx("sfx_block");
    if (key == "CREATE") {
        CreateMonster(NumberIn(inputField_monIdx.Get()));
    } else if (key == "DIE" || key == "IDLE") {
        for (auto& m : listMonster)
            if (Movie_Monster* mon = m.Get()) mon->SetState(key);
    }
}

void Movie_Scene::CreateMonster(int monIdx) {
    const TableInfo::MonsterInfo* info = TableManager::Data_Monster.GetInfo(monIdx);
    if (!info) {
        engine::LogInfo("Movie_Scene: no monster " + std::to_string(monIdx) + " in the table");
        return;
    }
    engine::GameObject* go = engine::Templates::Instantiate(pfMonster, parent_Monster.Get());
    Movie_Monster* mon = go ? go->GetComponent<Movie_Monster>() : nullptr;
    if (!mon) {
        // An instance without the Movie_Monster component is of no use here and would otherwise
        // stay on the stage.
        if (go) engine::GameObject::Destroy(go);
        engine::LogError("Movie_Scene: the monster template '" + pfMonster + "' cannot be built");
        return;
    }
    listMonster.emplace_back(mon);
    mon->SetMonster(info);
    for (int i = 0; i < kPlaceTries; ++i) {
        float x = engine::Random::Range(0.5f, 4.5f);
        float y = engine::Random::Range(-0.7f, 0.7f);
        bool free = true;
        for (auto& other : listMonster) {
            const Movie_Monster* o = other.Get();
            if (!o) continue;
            const engine::Vec3 p = o->transform().localPosition();
            // Points closer than 0.5 to a listed monster are refused: (1.2, 0.3) against one at
            // (1, 0) is about 0.36 away, so another pair is drawn.
            if (std::hypot(p.x - x, p.y - y) < 0.5f) {
                free = false;
                break;
            }
        }
        if (!free) continue;
        // Position type 2 is lifted, from the range -0.7 to 0.7 up to 1.6 to 3.0. This precedes
        // DepthOrder, so the drawing order follows the final height and these monsters fall behind
        // those on the ground.
        if (info->GetPosType() == 2) y += 2.3f;
        mon->transform().SetLocalPosition({x, y, 0});
        mon->SetSortingOrder(DepthOrder(y));
        return;
    }
    // Nothing was added during the search, so the last entry is still the new monster. It leaves
    // the list before its object is destroyed; the logged text says there is not enough room.
    listMonster.pop_back();
    engine::GameObject::Destroy(go);
    engine::LogInfo("자리 부족");
}

// ---- spells

engine::Routine Movie_Scene::StartMeteorAni() {
    TintTo(spBG.Get(), kGrey, 0.2f);
    PlaySfx("sfx_skill_meteor_come");
    EffectManager* fx = EffectManager::Instance();
    // A copy fixes the targets for the whole spell: monsters created during the waits are not hit,
    // and changes to listMonster cannot disturb the loops. Entries destroyed meanwhile resolve to
    // null and are skipped.
    std::vector<engine::Ref<Movie_Monster>> targets = listMonster;
    for (auto& m : targets)
        if (Movie_Monster* mon = m.Get(); mon && fx) fx->StartMeteorGuideEff(XY(mon->transform().position()), 1.3f, 1.5f);
    co_await engine::WaitSeconds{1.0f};

    float delay = 0;
    // The landing callback below can run after this routine has been stopped, so it captures this
    // Ref and plain values instead of the scene.
    engine::Ref<engine::GameObject> stage = field;
    for (size_t i = 0; i < targets.size(); ++i) {
        Movie_Monster* mon = targets[i].Get();
        fx = EffectManager::Instance();
        Eff_Battle* meteor = fx ? fx->GetBattleEff() : nullptr;
        if (!mon || !meteor) continue;
        const bool first = i == 0;
        const engine::Vec2 at = XY(mon->transform().position());
        // The meteor starts 8 to the left of its target and 7 above it. The one for index 0 is
        // larger and has a fixed flight time; the others vary.
        meteor->ShowEffect(E_BATTLE_EFF::METEOR, {at.x - 8, at.y + 7}, first ? 1.8f : 1.0f, 1.5f, -1);
        meteor->transform().SetLocalRotation(-45);
        const float flight = first ? 0.4f : engine::Random::Range(0.4f, 0.6f);
        engine::Ref<Eff_Battle> fall(meteor);
        // Starts are staggered by index, so the third meteor waits 0.4 s. Each one ends 0.6 above
        // the monster's position, where the explosion is also shown.
        engine::TransformTween::Move(meteor->transform(), {at.x, at.y + 0.6f, 0}, flight)
            .SetDelay(static_cast<float>(i) * 0.2f)
            .OnComplete([fall, at, first, stage] {
                if (Eff_Battle* e = fall.Get()) e->EndAnimation();
                if (EffectManager* m = EffectManager::Instance())
                    m->StartBattleEff(E_BATTLE_EFF::BOMB, {at.x, at.y + 0.6f}, first ? 1.0f : 0.7f, 1, 1);
                if (engine::GameObject* f = stage.Get()) {
                    // Impacts can be 0.2 s apart while a shake lasts 0.4 s. The running shake is
                    // ended and the field put back to zero, or the next one would start from a
                    // shifted place and the stage would drift.
                    engine::TweenManager::KillTarget(f->transform());
                    f->transform().SetLocalPosition({0, 0, 0});
                    engine::TransformTween::ShakePosition(f->transform(), 0.4f, {0.6f, 0.6f, 0}, 10, 90, true);
                }
                PlaySfx("sfx_skill_meteor_hit");
            });
        delay += 0.2f;
    }
    co_await engine::WaitSeconds{0.6f};

    if (EffectManager* m = EffectManager::Instance()) m->HideMeteorGuideEff();
    // Longer volleys wait longer: three meteors make delay 0.6, so 1.2 s follow the 0.6 s above.
    // The last lands after at most 1.0 s, which leaves time for its explosion before the light
    // returns.
    co_await engine::WaitSeconds{std::max(0.0f, delay - 0.4f + 1.0f)};

    TintTo(spBG.Get(), engine::Color::White(), 0.3f);
    if (spPlayerMagic) spPlayerMagic->gameObject()->SetActive(false);
    co_await engine::WaitFrame{};
}

// Shared body of the thunder and blizzard spells: ten strikes at random points, with kind being an
// E_BATTLE_EFF value. The sfx pointer is kept across the waits, so its text must outlive the
// routine, as string literals do; null means silent strikes.
engine::Routine Movie_Scene::RainAttack(int kind, float scale, float yMin, float yMax, const char* sfx) {
    for (int i = 0; i < 10; ++i) {
        // Waits only between strikes, so the first falls at once and the ten take about 0.9 s.
        if (i > 0) co_await engine::WaitSeconds{0.1f};
        const engine::Vec2 local{engine::Random::Range(0.4f, 5.0f), engine::Random::Range(yMin, yMax)};
        engine::GameObject* parent = parent_Monster.Get();
        // The random ranges are local to the monsters' parent, so the point is converted to world
        // space. The parent is looked up for each strike because it may go away during a wait;
        // without it the local point is used as it is.
        const engine::Vec2 at = parent ? parent->transform().LocalToWorld().Apply(local) : local;
        if (EffectManager* fx = EffectManager::Instance())
            fx->StartBattleEff(static_cast<E_BATTLE_EFF>(kind), at, scale, 1.5f, 1);
        if (sfx) PlaySfx(sfx);
    }
    co_await engine::WaitSeconds{0.3f};
    if (spPlayerMagic) spPlayerMagic->gameObject()->SetActive(false);
    co_await engine::WaitFrame{};
}

engine::Routine Movie_Scene::StartThunderAttack() {
    // Not a coroutine itself: it hands on RainAttack's routine, so the thunder handle stops the
    // strikes directly.
    return RainAttack(static_cast<int>(E_BATTLE_EFF::THUNDER), 4.0f, -1.5f, 0.5f, "sfx_skill_lightning");
}

engine::Routine Movie_Scene::StartBlizzardAttack() {
    return RainAttack(static_cast<int>(E_BATTLE_EFF::BLIZZARD), 3.0f, -1.0f, 0.7f, nullptr);
}

#endif
