#pragma once

#include "core/PopupBase.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

// Sells energy for gems or for a rewarded ad, each a limited number of times a day (the shop record's
// daily counts). A gem purchase takes one from the count, the gems and grants the energy in one call (one
// commit); without enough gems it closes and shows the shop's gem group instead. An ad claim counts and
// grants only when the ad paid out.
class Popup_BuyEnergy : public PopupBase {
  public:
    engine::Ref<engine::Text> lbGemValue;
    engine::Ref<engine::Text> lbAdsValue;
    engine::Ref<engine::Text> lbGemPrice;
    engine::Ref<engine::Text> lbGemCount;
    engine::Ref<engine::Text> lbAdsCount;
    engine::Ref<engine::Button> btnGem;
    engine::Ref<engine::Button> btnAds;

    static constexpr int kFlyIcons = 5;

    void ShowPopup_BuyEnergy();
    void OnClick_GemBuy();
    void OnClick_AdsBuy();

    void Serialize(engine::Archive& ar) override;

  private:
    void GrantEnergy(int amount);
    bool adPending_ = false;
};
