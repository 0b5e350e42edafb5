#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class SpriteRenderer;
class TrailRenderer;
}  // namespace engine

// A pooled particle with a trail that flies from a point to another (a peg hit to the player, a drained
// monster to the player), fades out on arrival and frees itself.
class Eff_Pin_Particle : public engine::Component {
  public:
    static constexpr float kAlpha = 220.0f / 255.0f;
    static constexpr float kFadeTime = 0.2f;

    engine::Ref<engine::SpriteRenderer> spRen;
    engine::Ref<engine::TrailRenderer> trail;

    // `color` as 0xRRGGBBAA; its alpha is not used.
    void ShowEffect(engine::Vec2 start, engine::Vec2 end, uint32_t color, float time);

    void Serialize(engine::Archive& ar) override;
    void OnDisable() override;

  private:
    void KillTweens();
};
