/*
 * Hands out pooled effects and flying icons, using an object's inactive state as the only mark
 * that it is free. The Start methods take an entry, growing the pool when none is free, and start
 * it; the entry later deactivates itself. Instance binds the scene object on first use and
 * prepares some icon images. Battle effects carry an end callback that brings them back under
 * their home parent after being lent to another.
 */
#include "battle/effects/EffectManager.h"

#include "battle/BattleTypes.h"
#include "battle/effects/Eff_Battle.h"
#include "battle/effects/Eff_Pin_Particle.h"
#include "engine/core/Scene.h"
#include "core/PopupManager.h"
#include "engine/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/resources/Templates.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTween.h"
#include "engine/ui/Image.h"
#include "profile/GameManager.h"

namespace {

constexpr float kIconStagger = 0.07f;
constexpr float kIconPopScale = 0.2f;
constexpr float kIconPopTime = 0.1f;
constexpr float kIconScatter = 80.0f;
constexpr float kIconHold = 0.3f;
constexpr float kIconFlight = 0.8f;

// Takes the first inactive live entry of a pool (entries destroyed with a parent they were lent to drop out).
template <class T>
T* FirstFree(std::vector<engine::Ref<T>>& pool) {
    // Drops entries whose object has been destroyed, so the loop below can dereference each one.
    std::erase_if(pool, [](const engine::Ref<T>& r) { return !r; });
    for (auto& r : pool)
        if (!r->gameObject()->activeSelf()) return r.Get();
    return nullptr;
}

template <class T>
T* Grow(std::vector<engine::Ref<T>>& pool, const std::string& path, engine::GameObject* parent) {
    engine::GameObject* go = engine::Templates::Instantiate(path, parent);
    T* made = go ? go->GetComponent<T>() : nullptr;
    if (!made) {
        // A template without the wanted component is destroyed again, so no stray object stays in
        // the scene.
        if (go) engine::GameObject::Destroy(go);
        return nullptr;
    }
    // A new entry starts inactive and therefore counts as free. The caller must activate it before
    // asking again, or it gets the same one.
    go->SetActive(false);
    pool.emplace_back(made);
    return made;
}

}  // namespace

void RegisterEffectManager() {
    engine::TypeRegistry::Register<EffectManager>("EffectManager");
}

void EffectManager::Serialize(engine::Archive& ar) {
    engine::Field(ar, "pfBattleEff", pfBattleEff);
    engine::Field(ar, "pfPinParticleEff", pfPinParticleEff);
    engine::Field(ar, "parent_BattleEff", parent_BattleEff);
    engine::Field(ar, "parent_UI_Eff", parent_UI_Eff);
}

EffectManager* EffectManager::Instance() {
    // The reference turns null when the bound object is destroyed, and the search below then binds
    // a new one.
    if (EffectManager* bound = _instance.Get()) return bound;
    engine::GameObject* holder = engine::GameObject::Find("EffectManager");
    EffectManager* found = holder ? holder->GetComponent<EffectManager>() : nullptr;
    if (!found) return nullptr;
    _instance = found;
    // Only a holder without a parent is kept across scene loads; a nested one shares the fate of
    // its parent.
    if (!holder->parent()) engine::Scene::DontDestroyOnLoad(holder);
    // In the game the icons fly above the popups.
    if (engine::Scene::Active().name() == "GameScene")
        if (PopupManager* popups = PopupManager::Instance(); popups && popups->parent_Eff)
            found->parent_UI_Eff = popups->parent_Eff;
    // Done after the parent is settled, because CreateImageObj puts each image under parent_UI_Eff
    // at creation.
    for (int i = 0; i < kStartImages; ++i) found->CreateImageObj();
    return found;
}

// --- battle effects

Eff_Battle* EffectManager::TakeBattleEff(std::vector<engine::Ref<Eff_Battle>>& pool, bool backToParent) {
    if (Eff_Battle* free = FirstFree(pool)) return free;
    Eff_Battle* made = Grow(pool, pfBattleEff, parent_BattleEff.Get());
    // The callback is set once, when the entry is made, and remains in place for its later uses.
    if (made && backToParent) {
        engine::Ref<engine::GameObject> home = parent_BattleEff;
        // The raw pointer is fine to capture because the effect itself stores this callback. The
        // parent may be destroyed sooner, so it is held as a Ref and checked.
        made->SetEndCB([made, home] {
            made->gameObject()->SetActive(false);
            if (engine::GameObject* h = home.Get(); h && made->gameObject()->parent() != h)
                made->gameObject()->SetParent(h);
        });
    }
    return made;
}

Eff_Battle* EffectManager::GetBattleEff() {
    Eff_Battle* eff = TakeBattleEff(list_Battle, true);
    // An earlier user may have turned the entry, and ShowEffect sets only scale and position.
    if (eff) eff->transform().SetLocalRotation(0);
    return eff;
}

Eff_Battle* EffectManager::GetMeteorGuideEff() {
    return TakeBattleEff(list_MeteorGuide, true);
}

void EffectManager::StartBattleEff(E_BATTLE_EFF type, engine::Vec2 pos, float scale, float speed,
                                   int loopCount) {
    if (Eff_Battle* eff = GetBattleEff()) eff->ShowEffect(type, pos, scale, speed, loopCount);
}

void EffectManager::StartBattleEff(E_BATTLE_EFF type, engine::Transform* parent, engine::Vec2 pos,
                                   float scale, float speed) {
    Eff_Battle* eff = GetBattleEff();
    if (!eff) return;
    // Reparented before ShowEffect, so the local scale applies under the new parent and the
    // position is set last. The end callback undoes the loan.
    if (parent) eff->gameObject()->SetParent(parent->gameObject());
    eff->ShowEffect(type, pos, scale, speed, 1);
}

void EffectManager::StartMeteorGuideEff(engine::Vec2 pos, float scale, float speed) {
    // Guides loop until HideMeteorGuideEff. Their separate pool lets that method end them without
    // touching other battle effects.
    if (Eff_Battle* eff = GetMeteorGuideEff())
        eff->ShowEffect(E_BATTLE_EFF::METEOR_GUIDE, pos, scale, speed, -1);
}

void EffectManager::HideMeteorGuideEff() {
    // Collected first because EndAnimation runs callbacks, which should not work on a list that is
    // being walked.
    std::vector<Eff_Battle*> active;
    for (auto& r : list_MeteorGuide)
        if (r && r->gameObject()->activeSelf()) active.push_back(r.Get());
    for (Eff_Battle* e : active) e->EndAnimation();
}

// --- pin particles

Eff_Pin_Particle* EffectManager::GetPinParticleEff() {
    if (Eff_Pin_Particle* free = FirstFree(list_PinParticle)) return free;
    return Grow(list_PinParticle, pfPinParticleEff, parent_BattleEff.Get());
}

void EffectManager::StartPinParticleEff(engine::Vec2 start, engine::Vec2 end, uint32_t color, float time) {
    if (Eff_Pin_Particle* p = GetPinParticleEff()) p->ShowEffect(start, end, color, time);
}

// --- flying icons

engine::Image* EffectManager::CreateImageObj() {
    auto* go = engine::GameObject::Create("EffectImage", parent_UI_Eff.Get());
    go->SetActive(false);
    go->transform().EnableRect();
    go->transform().SetLocalScale({1, 1, 1});
    auto* img = go->AddComponent<engine::Image>();
    // Flying icons must not catch input meant for the controls beneath them.
    img->raycastTarget = false;
    list_ImagePool.emplace_back(img);
    return img;
}

engine::Image* EffectManager::GetImageObj() {
    if (engine::Image* free = FirstFree(list_ImagePool)) return free;
    return CreateImageObj();
}

void EffectManager::StartMoveIcon(E_GOODS type, engine::Vec2 start, engine::Vec2 end, int count,
                                  std::function<void()> cb) {
    StartMoveIcon(engine::SpriteLibrary::Get(GameManager::GetGoodsIcon(type)), start, end, count,
                  std::move(cb));
}

void EffectManager::StartMoveIcon(const engine::Sprite* sprite, engine::Vec2 start, engine::Vec2 end,
                                  int count, std::function<void()> cb) {
    // A count of zero or less starts no icon, and then cb does not run at all.
    for (int i = 0; i < count; ++i) {
        engine::Image* img = GetImageObj();
        img->SetSprite(sprite);
        if (sprite) img->SetNativeSize();
        auto& tr = img->transform();
        // Placed at the end point just to read its local coordinates, which the flight needs, and
        // then moved to the real start.
        tr.SetPosition({end.x, end.y, 0});
        engine::Vec3 localEnd = tr.localPosition();
        tr.SetPosition({start.x, start.y, 0});
        tr.SetLocalScale({kIconPopScale, kIconPopScale, 1});
        // Activated inside the loop, so the next GetImageObj call picks a different image.
        img->gameObject()->SetActive(true);

        // A random offset of up to 80 local units on each axis, added to the start position by
        // SetRelative, so the icons burst apart.
        engine::Vec3 scatter{engine::Random::Range(-kIconScatter, kIconScatter),
                             engine::Random::Range(-kIconScatter, kIconScatter), 0};
        engine::GameObject* go = img->gameObject();
        engine::Sequence seq = engine::Sequence::Create();
        seq.Append(engine::TransformTween::Scale(tr, {1, 1, 1}, kIconPopTime));
        seq.Join(engine::TransformTween::MoveLocal(tr, scatter, kIconPopTime).SetRelative());
        seq.AppendInterval(kIconHold);
        seq.Append(
            engine::TransformTween::MoveLocal(tr, localEnd, kIconFlight).SetEase(engine::Ease::InCubic));
        // Icon i starts after 0.07 * i s and then takes 0.1 + 0.3 + 0.8 = 1.2 s, so icon 2 lands
        // at about 1.34 s.
        seq.SetId(kIconTweenId)
            .SetDelay(kIconStagger * static_cast<float>(i))
            .SetTarget(go)
            .OnComplete([go, cb] {
                // Freed before cb runs, so cb may start another flight that reuses this image.
                go->SetActive(false);
                if (cb) cb();
            });
    }
}

void EffectManager::RemoveAll() {
    auto destroyAll = [](auto& pool) {
        // Entries may already be gone with a parent they were lent to, hence the check before
        // destroying.
        for (auto& r : pool)
            if (r) engine::GameObject::Destroy(r->gameObject());
        pool.clear();
    };
    destroyAll(list_ImagePool);
    destroyAll(list_Battle);
    destroyAll(list_MeteorGuide);
    destroyAll(list_PinParticle);
}
