#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/PopupBase.h"
#include "engine/core/Ref.h"

namespace engine {
class ScrollRect;
}
class Item_UpgradeBall;

// The run's balls that can still level up (level 2 or less). Choosing one opens its upgrade preview; an
// upgrade there runs `cb` and closes this list.
class Popup_Clear_UpgradeList : public PopupBase {
  public:
    std::string pfItem = "Prefabs/Popup/Item_UpgradeBall";
    engine::Ref<engine::ScrollRect> scroll;
    std::vector<engine::Ref<Item_UpgradeBall>> list_Item;
    std::function<void()> cb;

    void ShowPopup_Clear_UpgradeList(std::function<void()> cb_);
    void CreateList();
    void CB_Item(Item_UpgradeBall& row);
    void OnClick_Close();

    void Serialize(engine::Archive& ar) override;
};
