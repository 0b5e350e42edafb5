/*
 * Resets one owned item to level 1 and pays back what its levels cost. ShowPopup_EquipDowngrade
 * takes the item and its slot from the tile and draws one cell per entry of RefundList, which
 * builds on GetRefund's sums from the upgrade table. OnClick_Refund works those amounts out again
 * from the item's current level, so the payment follows the item and not the cells on screen. The
 * amounts have to be read before the level is set back, since at level 1 they are zero.
 */
#include "popups/Popup_EquipDowngrade.h"

#include "core/PopupManager.h"
#include "core/SoundManager.h"
#include "data/TableManager.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"
#include "lobby/Item_Equip.h"
#include "lobby/Lobby.h"
#include "lobby/Lobby_InvenInfo.h"
#include "popups/Popup_EquipInfo.h"
#include "popups/Popup_Reward.h"
#include "popups/PopupsTypes.h"
#include "profile/Item_Reward.h"
#include "profile/UserData.h"

void RegisterPopup_EquipDowngrade() {
    engine::TypeRegistry::Register<Popup_EquipDowngrade>("Popup_EquipDowngrade")
        .Method("OnClick_Refund", &Popup_EquipDowngrade::OnClick_Refund)
        .Method("hidePopup", &Popup_EquipDowngrade::hidePopup);
}

Popup_EquipDowngrade::Refund Popup_EquipDowngrade::GetRefund(E_EQUIP_ORDER slot, int level) {
    Refund sum;
    // The row of level l holds the price of going from l to l + 1, so an item at level 4 gets rows
    // 1, 2 and 3 back, and one at level 1 gets nothing.
    for (int l = 1; l < level; ++l)
        if (const TableInfo::EquipUpInfo* row = TableManager::Data_EquipUp.GetInfo(slot, l)) {
            sum.gold += row->GetPrice();
            sum.scrolls += row->GetPriceScroll();
        }
    return sum;
}

std::vector<RewardData> Popup_EquipDowngrade::RefundList(const EquipData& item, E_EQUIP_ORDER slot) {
    std::vector<RewardData> list{RewardData(E_REWARD::EQUIP, item.GetIdx(), BigInt(1), item.GetGrade())};
    const Refund back = GetRefund(slot, item.GetLevel());
    if (back.gold > 0)
        list.emplace_back(E_REWARD::GOODS, static_cast<int>(E_GOODS::GOLD), BigInt(back.gold), 1);
    if (back.scrolls > 0) list.emplace_back(E_REWARD::SCROLL, static_cast<int>(slot), BigInt(back.scrolls), 1);
    return list;
}

void Popup_EquipDowngrade::Serialize(engine::Archive& ar) {
    engine::Field(ar, "pfItemReward", pfItemReward);
    engine::Field(ar, "lbTitle", lbTitle);
    engine::Field(ar, "item_Equip", item_Equip);
    engine::Field(ar, "layout", layout);
}

void Popup_EquipDowngrade::ShowPopup_EquipDowngrade(Item_Equip* equip) {
    originEquip = equip;
    item_ = equip ? equip->GetData() : nullptr;
    if (!item_) {
        engine::LogError("Popup_EquipDowngrade: the tile holds no item");
        hidePopup();
        return;
    }
    // A negative equip type is taken as slot 0, so the table lookup and the scroll refund do not
    // get a negative slot.
    slot_ = static_cast<E_EQUIP_ORDER>(equip->GetEquipType() < 0 ? 0 : equip->GetEquipType());
    if (item_Equip) {
        item_Equip->SetInfo(item_);
        item_Equip->SetTouchBlock(true);
    }
    engine::GameObject* parent = layout ? layout->gameObject() : gameObject();
    for (const RewardData& reward : RefundList(*item_, slot_)) {
        engine::GameObject* go = engine::Templates::Instantiate(pfItemReward, parent);
        Item_Reward* cell = go ? go->GetComponent<Item_Reward>() : nullptr;
        if (!cell) {
            engine::LogErrorOnce("Popup_EquipDowngrade.Item",
                                 "Popup_EquipDowngrade: no reward cell template at " + pfItemReward);
            if (go) engine::GameObject::Destroy(go);
            // The rewards share one template path, so after one failure the rest would fail too
            // and the loop stops.
            break;
        }
        cell->SetInfo(reward);
    }
    if (layout) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(layout->gameObject());
}

void Popup_EquipDowngrade::OnClick_Refund() {
    SoundManager::Instance()->PlaySFXSound("sfx_block", 0.6f, false, 0);
    // item_ is null when the popup was opened without an item, and a press during closing must not
    // run the reset and its reward popup again.
    if (!item_ || isClosing()) return;
    // Every write of the reset (gold, scrolls, level) happens here, in one frame's commit.
    const std::vector<RewardData> list = RefundList(*item_, slot_);
    const Refund back = GetRefund(slot_, item_->GetLevel());
    UserData& user = UserData::Instance();
    if (back.gold > 0) user.AddGoods(E_GOODS::GOLD, back.gold, true);
    if (back.scrolls > 0) user.SetReward(E_REWARD::SCROLL, static_cast<int>(slot_), back.scrolls, 1);
    item_->SetLevel(1);
    if (originEquip) originEquip->RedrawInfo();
    // Saved after the scrolls and the level have changed, so the record holds both.
    user.EquipData().Save_EquipData();

    hidePopup();
    PopupManager* pm = PopupManager::Instance();
    if (!pm) return;
    // The detail card still shows the old level and price, so it is closed along with this popup.
    if (auto* card = pm->FindPopup<Popup_EquipInfo>()) card->hidePopup();
    pm->ShowPopup_Reward(list);
    if (Lobby* lobby = Lobby::Find(); lobby && lobby->lobby_inven) lobby->lobby_inven->CreateScrollItemList();
}
