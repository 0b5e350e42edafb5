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

// The offline reward: the time accrued on the game clock (up to "offline_max_time"), the hourly rates of the
// highest reached chapter and a preview of what the time is worth. The claim opens at ten minutes; it
// grants, restarts the accrual and saves both in the same call, so one claim is one commit and a second tap
// finds nothing to claim. The time texts refresh once a second and the preview once a minute. The quick
// button opens the quick offline reward over it.
class Popup_Offline : public PopupBase {
  public:
    engine::Ref<engine::Text> lbTime;
    engine::Ref<engine::Text> lbCoin;
    engine::Ref<engine::Text> lbExp;
    engine::Ref<engine::Text> lbMaxTimer;
    engine::Ref<engine::ScrollRect> scroll;
    engine::Ref<engine::Button> btnGet;
    engine::Ref<engine::Text> lbGetTimer;
    engine::Ref<engine::Button> btnFast;
    // Gold, experience, scrolls, equipment.
    std::vector<engine::Ref<Item_Reward>> listItem;
    float timer = 0;
    float refreshTimer = 0;

    void ShowPopup_Offline();
    void OnClick_Get();
    void OnClick_FastGet();
    void RedrawTime();
    void RedrawRewardData();

    void Update() override;
    void Serialize(engine::Archive& ar) override;
};
