#pragma once

#include <string>
#include <vector>

#include "core/PopupBase.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class ScrollRect;
}  // namespace engine
class HudUI;
class Item_Pass;

// The gem pass: one row per level of the pass table, each with a free reward and one for each of the two
// passes, claimed on the rows themselves. Column backgrounds cover the rows the player's level has reached
// and a grey one those still ahead; locks cover the pass columns the profile does not hold. It carries its
// own goods bar, whose buttons do nothing here. Rebuilt from the profile each time it opens.
class Popup_GemPass : public PopupBase {
  public:
    // Units of height per row, as the row template is drawn.
    static constexpr float kRowHeight = 200;

    std::string pfItem = "Prefabs/Popup/Item_Pass";
    engine::Ref<HudUI> hudUI;
    engine::Ref<engine::ScrollRect> scroll;
    engine::Ref<engine::Image> spScroll_BG_1;
    engine::Ref<engine::Image> spScroll_BG_2;
    engine::Ref<engine::Image> spScroll_BG_3;
    engine::Ref<engine::Image> spScroll_BG_Gray;
    engine::Ref<engine::Image> spScroll_Line;
    engine::Ref<engine::Image> spLock_1;
    engine::Ref<engine::Image> spLock_2;
    std::vector<engine::Ref<Item_Pass>> listPass;

    void ShowPopup_GemPass();
    // After every claim: the popup's own goods bar shows the new amounts.
    void GetCB();
    void OnClick_Hud(int order);

    void OnDestroy() override;
    void Serialize(engine::Archive& ar) override;
};
