#pragma once

#include <string>

#include "core/PopupBase.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class ScrollRect;
}  // namespace engine

// Stops the battle while open (time scale 0) and restores the speed it found on every way of closing.
// Lists the run's balls and relics, toggles all sound, and offers the way home, which forfeits the run.
class Popup_Pause : public PopupBase {
  public:
    std::string pfItem_Relic = "Prefabs/Popup/Item_Pause_Relic";
    std::string pfItem_Ball = "Prefabs/Popup/Item_Pause_Ball";
    engine::Ref<engine::ScrollRect> scroll_Relic;
    engine::Ref<engine::ScrollRect> scroll_Ball;
    engine::Ref<engine::Image> spVol;
    float beTime = 1;

    void ShowPopup_Pause();
    void RedrawVol();
    void OnClick_Close();
    void OnClick_Home();
    void OnClick_Vol();
    void hidePopup() override;

    void Serialize(engine::Archive& ar) override;
};
