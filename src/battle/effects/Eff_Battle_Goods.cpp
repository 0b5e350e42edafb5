/*
 * Moves one pooled coin through a chain of tweens: it drifts sideways while rising and falling,
 * rests, then flies to the target and hands its gold to onArrive. StartMonsterDropGoldEff begins
 * the chain, the fall's completion calls FlyToIcon, and InitGoods resets the coin and deactivates
 * it for reuse.
 */
#include "battle/effects/Eff_Battle_Goods.h"

#include "battle/BattleTypes.h"
#include "engine/Random.h"
#include "engine/core/GameObject.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"
#include "engine/tween/TransformTween.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"

namespace {

constexpr float kDropLift = 0.6f;  // world units above the monster's feet
constexpr float kDriftX = 100.0f;
constexpr float kDriftTime = 1.0f;
constexpr float kRiseTime = 0.3f;
constexpr float kFloorY = 320.0f;
constexpr float kFallTime = 0.6f;
constexpr float kFlightTime = 0.5f;

}  // namespace

void RegisterEff_Battle_Goods() {
    engine::TypeRegistry::Register<Eff_Battle_Goods>("Eff_Battle_Goods");
}

void Eff_Battle_Goods::Serialize(engine::Archive& ar) {
    engine::Field(ar, "spIcon", spIcon);
    engine::Field(ar, "trTarget", trTarget);
}

void Eff_Battle_Goods::InitGoods() {
    gold = 0;
    engine::TweenManager::KillTarget(gameObject());
    gameObject()->SetActive(false);
}

void Eff_Battle_Goods::StartMonsterDropGoldEff(int coinGold, engine::Vec3 pos) {
    gold = coinGold;
    auto& tr = transform();
    engine::TweenManager::KillTarget(gameObject());
    tr.SetPosition({pos.x, pos.y + kDropLift, pos.z});
    // Read after the world position is set, since the drift and rise below are offsets in local
    // space.
    engine::Vec3 local = tr.localPosition();
    engine::TransformTween::MoveLocalX(tr, engine::Random::Range(local.x - kDriftX, local.x + kDriftX),
                                       kDriftTime);
    engine::TransformTween::MoveLocalY(tr, local.y + static_cast<float>(engine::Random::Range(20, 50)),
                                       kRiseTime)
        .SetEase(engine::Ease::OutQuad);
    // Starts when the rise ends and lands at a slightly random height: a draw of 25 gives local y
    // 320 - 25 = 295.
    engine::TransformTween::MoveLocalY(tr, kFloorY - static_cast<float>(engine::Random::Range(10, 40)),
                                       kFallTime)
        .SetDelay(kRiseTime)
        .SetEase(engine::Ease::OutBounce)
        .OnComplete([this] { FlyToIcon(); });
    gameObject()->SetActive(true);
}

void Eff_Battle_Goods::FlyToIcon() {
    // The fall ends at 0.3 + 0.6 = 0.9 s while the drift lasts 1.0 s, so its remainder must be
    // stopped before the flight takes over x.
    engine::TweenManager::KillTarget(gameObject());
    engine::GameObject* target = trTarget.Get();
    if (!target) {
        // No icon to aim at: the gold still counts.
        if (onArrive) onArrive(gold);
        InitGoods();
        return;
    }
    // The icon's position is read once here; a target that moves during the wait or flight is not
    // followed.
    engine::TransformTween::Move(transform(), target->transform().position(), kFlightTime)
        .SetDelay(engine::Random::Range(1.0f, 1.2f))
        .SetEase(engine::Ease::OutQuad)
        .OnComplete([this] {
            // Must come before InitGoods, which sets gold to 0.
            if (onArrive) onArrive(gold);
            InitGoods();
        });
}
