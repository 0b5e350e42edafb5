#pragma once

#include <functional>

#include "battle/effects/E_BATTLE_EFF.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class SpriteAnimation;
namespace engine {
class SpriteRenderer;
}

// One pooled frame-animated battle effect. Busy from ShowEffect until it ends (after its passes, or when
// its user ends a looping one with EndAnimation); it then deactivates itself and runs its pool's callback.
class Eff_Battle : public engine::Component {
  public:
    // Frame numbers tried per effect; the first missing frame ends the list.
    static constexpr int kMaxFrames = 99;

    engine::Ref<engine::SpriteRenderer> spRen;
    engine::Ref<SpriteAnimation> spAni;
    float baseSpeed = 0.1f;  // seconds per frame at speed 1

    // `loopCount` -1 loops until EndAnimation, 1 plays once.
    void ShowEffect(E_BATTLE_EFF type, engine::Vec2 pos, float scale, float speed, int loopCount);
    void EndAnimation();
    void SetEndCB(std::function<void()> cb);

    // The sprite name of frame `frame` of an effect kind ("ef_24_0001", "fire_01").
    static std::string FrameName(E_BATTLE_EFF type, int frame);

    void Serialize(engine::Archive& ar) override;
    void OnDestroy() override;

  private:
    std::function<void()> cb;
};
