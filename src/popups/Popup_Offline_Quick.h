#pragma once

#include <vector>

#include "core/PopupBase.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class ScrollRect;
class Text;
}  // namespace engine
class Item_Reward;

// The quick offline reward: five hours' worth at once, for energy a few times a day ("quick_offline_cnt")
// or once a day for a rewarded ad, opened from the offline reward; it never moves the offline start. Locked
// below "quick_offline_open_chapter", when it shows only the preview. An energy claim spends, counts and
// grants in one call; with too little energy it opens the energy purchase and spends nothing. An ad claim
// grants only on the ad's success, once: the button ignores taps while its ad is out.
class Popup_Offline_Quick : public PopupBase {
  public:
    engine::Ref<engine::Text> lbEnergy;
    engine::Ref<engine::Text> lbCount;
    engine::Ref<engine::Text> lbLock;
    engine::Ref<engine::ScrollRect> scroll;
    engine::Ref<engine::Button> btnGet;
    engine::Ref<engine::Button> btnAds;
    // Gold, experience, scrolls, equipment.
    std::vector<engine::Ref<Item_Reward>> listItem;

    void ShowPopup_Offline_Quick();
    void OnClick_Get();
    void OnClick_Ads();
    void RedrawRewardData();
    // Grants a quick claim and shows it in the reward popup.
    static void SetReward();

    void Serialize(engine::Archive& ar) override;

  private:
    bool adPending_ = false;
};
