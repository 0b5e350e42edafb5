#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "battle/effects/E_BATTLE_EFF.h"
#include "core/RewardData.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class Eff_Battle;
class Eff_Pin_Particle;
namespace engine {
class GameObject;
class Image;
class Transform;
struct Sprite;
}  // namespace engine

// The battle's pooled effects (frame-animated effects, meteor guides, pin particles) and the pool of
// flying goods icons, on the scene object "EffectManager". Every pool hands out its first inactive entry
// and otherwise grows by one; an effect goes back by deactivating itself.
class EffectManager : public engine::Component {
  public:
    static constexpr int kStartImages = 5;
    static constexpr const char* kIconTweenId = "Effect";

    // Wired in the scene.
    std::string pfBattleEff = "Prefabs/Battle/Eff_Battle";
    std::string pfPinParticleEff = "Prefabs/Battle/Eff_Pin_Particle";
    engine::Ref<engine::GameObject> parent_BattleEff;
    engine::Ref<engine::GameObject> parent_UI_Eff;

    std::vector<engine::Ref<engine::Image>> list_ImagePool;
    std::vector<engine::Ref<Eff_Battle>> list_Battle;
    std::vector<engine::Ref<Eff_Battle>> list_MeteorGuide;
    std::vector<engine::Ref<Eff_Pin_Particle>> list_PinParticle;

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
    // Flies `count` icons from `start` to `end` (world), 0.07 s apart; `cb` runs once per icon as it lands.
    void StartMoveIcon(E_GOODS type, engine::Vec2 start, engine::Vec2 end, int count,
                       std::function<void()> cb = nullptr);
    void StartMoveIcon(const engine::Sprite* sprite, engine::Vec2 start, engine::Vec2 end, int count,
                       std::function<void()> cb = nullptr);
    // Destroys every pooled object; later requests create new ones.
    void RemoveAll();

    engine::Image* CreateImageObj();
    engine::Image* GetImageObj();
    Eff_Battle* GetMeteorGuideEff();
    Eff_Pin_Particle* GetPinParticleEff();

    void Serialize(engine::Archive& ar) override;

  private:
    Eff_Battle* TakeBattleEff(std::vector<engine::Ref<Eff_Battle>>& pool, bool backToParent);

    static inline engine::Ref<EffectManager> _instance;
};
