#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

// A pooled floating text (damage, healing, "MISS", peg values): it rises, fades out and frees itself.
class Eff_Text : public engine::Component {
  public:
    static constexpr float kRise = 50.0f;  // local units
    static constexpr float kTime = 0.9f;

    engine::Ref<engine::Text> text;

    void StartEffect(engine::Vec3 pos, const std::string& value, engine::Color color);
    // The same with a pop from scale 2 (damage and messages on the field).
    void StartEffectDmgAni(engine::Vec3 pos, const std::string& value, engine::Color color);
    // Stops it and frees it (leaving a run).
    void InitData();

    void Serialize(engine::Archive& ar) override;
    void OnDestroy() override;

  private:
    void KillTweens();
};
