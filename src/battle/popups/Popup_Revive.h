#pragma once

#include <functional>

#include "core/PopupBase.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

// The revive offer after the player's death: one revive for a rewarded ad, or give up (the failed run
// popup). The countdown only informs. The back key cannot close it, so the player is never left dead
// without a popup; an ad answer after the offer is gone does nothing.
class Popup_Revive : public PopupBase {
  public:
    engine::Ref<engine::Text> lbCount;
    engine::Ref<engine::Text> lbAds;
    engine::Ref<engine::Image> spAds;
    engine::Ref<engine::Button> btnAds;
    std::function<void()> reviveCB;
    int count = 10;
    float timer = 0;
    bool isShowAds = false;

    void ShowPopup_Revive(std::function<void()> cb);
    void OnClick_ADS();
    void OnClick_Close();

    void Update() override;
    void Serialize(engine::Archive& ar) override;

  private:
    void RedrawCount();
    // An ad is on screen: further taps wait for its answer.
    bool adPending_ = false;
    bool done_ = false;
};
