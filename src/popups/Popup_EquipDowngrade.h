#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/PopupBase.h"
#include "core/RewardData.h"
#include "engine/core/Ref.h"
#include "profile/EquipData.h"

namespace engine {
class GridLayoutGroup;
class Text;
}  // namespace engine
class Item_Equip;

// The confirmation of an item's level reset: it lists what the reset gives back (the item, the gold and the
// scrolls its levels cost) and, confirmed, sets the item to level 1, refunds them in the one call (so the
// gold, the scrolls and the level commit together), closes the detail card and shows the reward popup.
// Grade, slot and the best-level marks stay as they are. References are wired in its template.
class Popup_EquipDowngrade : public PopupBase {
  public:
    // What levels 1 to `level` - 1 of a slot's curve cost; rows missing from the table add nothing.
    struct Refund {
        int gold = 0;
        int scrolls = 0;
    };
    static Refund GetRefund(E_EQUIP_ORDER slot, int level);
    // The item first, then the gold and the scrolls where their sums are positive.
    static std::vector<RewardData> RefundList(const EquipData& item, E_EQUIP_ORDER slot);

    std::string pfItemReward = "Prefabs/Popup/Item_Reward";
    engine::Ref<engine::Text> lbTitle;
    engine::Ref<Item_Equip> item_Equip;
    engine::Ref<engine::GridLayoutGroup> layout;
    // The tile of the owned item being reset.
    engine::Ref<Item_Equip> originEquip;

    void ShowPopup_EquipDowngrade(Item_Equip* equip);
    void OnClick_Refund();

    void Serialize(engine::Archive& ar) override;

  private:
    // The item shown when the card opened: the reset acts on it even if its tile is rebound meanwhile.
    std::shared_ptr<EquipData> item_;
    E_EQUIP_ORDER slot_ = E_EQUIP_ORDER::WEAPON;
};
