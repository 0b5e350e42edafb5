#pragma once

#include <string>
#include <vector>

#include "core/PopupBase.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Button;
class ScrollRect;
}  // namespace engine
class Item_Equip;

// The items a merge raised, highest grade first, popping in one after another while the list follows the
// newest. The close button and the back key first finish the reveal at once; once it is done they close.
// A tap on a result opens the item's detail card.
class Popup_Equip_AllMerge : public PopupBase {
  public:
    std::string pfItem = "Prefabs/Popup/Item_Equip";
    engine::Ref<engine::ScrollRect> scroll;
    engine::Ref<engine::Button> btnClose;
    std::vector<engine::Ref<Item_Equip>> list;
    bool isAni = false;

    // How far a result may sit below the top of the list before the list scrolls to keep it in view. The
    // template's view (530 high, cells of 150 under a padding of 20) then shows the newest cell whole, and the
    // scroll never has to clamp the position.
    static constexpr float kVisibleDepth = 440.0f;
    static constexpr float kCloseScale = 1.3f;

    void ShowPopup_Equip_AllMerge(const std::vector<Item_Equip*>& datas);
    // Closes, or finishes the reveal while it runs.
    void hidePopup() override;

    void OnDestroy() override;
    void Serialize(engine::Archive& ar) override;

  private:
    engine::Routine StartAni();
    void FollowCell(const Item_Equip& cell);
    void KillTweens();

    engine::RoutineHandle ani_;
};
