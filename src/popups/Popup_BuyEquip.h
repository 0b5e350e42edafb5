#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/PopupBase.h"
#include "core/RewardData.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class ScrollRect;
class Text;
}  // namespace engine
namespace TableInfo {
struct EquipmentInfo;
}
class Item_Ability_Info;
class Item_Reward;

// Confirms buying an equipment offer for gems or gold: the item as a tile with its level-1 stat and its
// ability lines. Buying takes the price and adds the item at level 1 in one call (one commit), shows it in
// the reward popup, closes and runs the caller's callback. A short wallet or an unknown price type changes
// nothing.
class Popup_BuyEquip : public PopupBase {
  public:
    std::string pfItemDesc = "Prefabs/Popup/Item_Ability_Info";
    engine::Ref<Item_Reward> item_Reward;
    engine::Ref<engine::Text> lbName;
    engine::Ref<engine::Text> lbLevel;
    engine::Ref<engine::Text> lbValue;
    engine::Ref<engine::Text> lbType;
    engine::Ref<engine::Image> spTypeIcon;
    engine::Ref<engine::Image> spLevelGauge;
    engine::Ref<engine::ScrollRect> scroll_Desc;
    engine::Ref<engine::Text> lbPrice;
    engine::Ref<engine::Image> spPrice;

    const TableInfo::EquipmentInfo* info = nullptr;
    RewardData data;
    E_EQUIP_ORDER eOrder = E_EQUIP_ORDER::WEAPON;
    std::function<void()> buyCB;
    int priceType = 0;
    int priceValue = 0;
    std::vector<engine::Ref<Item_Ability_Info>> listAbilityInfo;

    void ShowPopup_BuyEquip(const RewardData& eData, int pType, int pValue, std::function<void()> cb);
    void RedrawValue();
    void CreateDescList();
    void OnClick_Buy();

    void Serialize(engine::Archive& ar) override;
};
