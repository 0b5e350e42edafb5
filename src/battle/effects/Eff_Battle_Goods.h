#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

// A pooled gold coin dropped by a killed monster: it pops out, bounces down, waits a moment and flies to
// the HUD's gold icon, which then counts its gold.
class Eff_Battle_Goods : public engine::Component {
  public:
    engine::Ref<engine::Image> spIcon;
    int gold = 0;
    // Set by the pool's owner (the HUD): where coins fly, and what takes their gold when they land.
    engine::Ref<engine::GameObject> trTarget;
    std::function<void(int gold)> onArrive;

    void StartMonsterDropGoldEff(int coinGold, engine::Vec3 pos);
    // Back to the pool: no gold, no tweens, inactive.
    void InitGoods();

    void Serialize(engine::Archive& ar) override;

  private:
    void FlyToIcon();
};
