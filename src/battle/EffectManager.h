#pragma once

#include <cstdint>

#include "battle/E_BATTLE_EFF.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class Eff_Battle;
namespace engine {
class Transform;
}

// The battle's pooled effects (frame-animated effects, meteor guides, pin particles) on the scene object
// "EffectManager". Only the entry points the battle calls are listed here.
class EffectManager : public engine::Component {
  public:
    // Null when the scene has no "EffectManager" object (the callers then show nothing).
    static EffectManager* Instance();

    void StartBattleEff(E_BATTLE_EFF type, engine::Vec2 pos, float scale, float speed, int loopCount);
    void StartBattleEff(E_BATTLE_EFF type, engine::Transform* parent, engine::Vec2 pos, float scale,
                        float speed);
    // A free battle effect, its local rotation reset.
    Eff_Battle* GetBattleEff();
    void StartMeteorGuideEff(engine::Vec2 pos, float scale, float speed);
    void HideMeteorGuideEff();
    // `color` as 0xRRGGBBAA.
    void StartPinParticleEff(engine::Vec2 start, engine::Vec2 end, uint32_t color, float time);
    void RemoveAll();
};
