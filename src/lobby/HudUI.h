#pragma once

#include <functional>
#include <vector>

#include "core/RewardData.h"
#include "core/TopBarTarget.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class Lobby;

// The lobby's top bar: gems, gold, energy with the time to the next point, the player level with its
// experience gauge, and the goods buttons. Everything shown is read from the profile.
class HudUI : public engine::Component, public TopBarTarget {
  public:
    engine::Ref<engine::Image> spLevelGauge;
    engine::Ref<engine::Text> lbLevel;
    engine::Ref<engine::Text> lbEnergyTime;
    // Gems, gold, energy.
    std::vector<engine::Ref<engine::Text>> lbGoods;
    // When set, the goods buttons only call it.
    std::function<void(int)> cb;
    bool isInit = false;
    float timer = 0;

    // The lobby whose tabs the goods buttons open (handed down by the lobby; none in a popup's copy).
    void SetLobby(Lobby* owner);

    void InitHudUI();
    void RedrawGoods() override;
    void RedrawEnergy();
    void RedrawLevel();
    // World position of the icon beside a goods counter ((0, 0) for goods without one).
    engine::Vec2 GetGoodsIconPos(E_GOODS goodsType) override;
    engine::Vec2 GetExpIconPos() override;
    void SetButton_CB(std::function<void(int)> callback) { cb = std::move(callback); }
    void OnClick_Goods(int goodsType);

    // Experience over the next level's need; full where there is no next level.
    static float GaugeRatio(int exp, int nextExp);

    void Update() override;
    void Serialize(engine::Archive& ar) override;

  private:
    engine::Ref<Lobby> lobby_;
};
