#pragma once

#include "core/PopupBase.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

// The offer of double battle speed for the rest of the run, for a rewarded ad or free. An ad answer after
// the offer is gone does nothing.
class Popup_SpeedAds : public PopupBase {
  public:
    engine::Ref<engine::Button> btnSpeed;
    engine::Ref<engine::Image> spBtnIcon;
    engine::Ref<engine::Text> lbBtn;
    bool isAdsFree = false;

    void ShowPopup_SpeedAds(bool isFree);
    void OnClick_ADS();

    // Ads removed while the offer is open: the boost is the player's without the ad.
    void Update() override;
    void Serialize(engine::Archive& ar) override;

  private:
    void GrantBoost();
    bool granted_ = false;
};
