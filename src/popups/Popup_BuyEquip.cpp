/*
 * Shows one equipment offer and sells it. ShowPopup_BuyEquip stores the offer, the price and the
 * callback in fields that RedrawValue, CreateDescList and OnClick_Buy read later, so it has to run
 * before them. The purchase is a fixed sequence: pay, grant, show the reward, close, call back.
 */
#include "popups/Popup_BuyEquip.h"

#include <utility>

#include "core/Format.h"
#include "core/GameResources.h"
#include "core/PopupManager.h"
#include "core/SoundManager.h"
#include "data/TableManager.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "lobby/Item_Ability_Info.h"
#include "popups/Popup_Reward.h"
#include "popups/PopupsTypes.h"
#include "popups/ShopPrice.h"
#include "profile/Item_Reward.h"
#include "profile/UserData.h"

void RegisterPopup_BuyEquip() {
    engine::TypeRegistry::Register<Popup_BuyEquip>("Popup_BuyEquip")
        .Method("OnClick_Buy", &Popup_BuyEquip::OnClick_Buy);
}

void Popup_BuyEquip::Serialize(engine::Archive& ar) {
    engine::Field(ar, "pfItemDesc", pfItemDesc);
    engine::Field(ar, "item_Reward", item_Reward);
    engine::Field(ar, "lbName", lbName);
    engine::Field(ar, "lbLevel", lbLevel);
    engine::Field(ar, "lbValue", lbValue);
    engine::Field(ar, "lbType", lbType);
    engine::Field(ar, "spTypeIcon", spTypeIcon);
    engine::Field(ar, "spLevelGauge", spLevelGauge);
    engine::Field(ar, "scroll_Desc", scroll_Desc);
    engine::Field(ar, "lbPrice", lbPrice);
    engine::Field(ar, "spPrice", spPrice);
}

void Popup_BuyEquip::ShowPopup_BuyEquip(const RewardData& eData, int pType, int pValue, std::function<void()> cb) {
    data = eData;
    priceType = pType;
    priceValue = pValue;
    buyCB = std::move(cb);
    if (Item_Reward* cell = item_Reward.Get()) {
        cell->SetInfo(eData);
        // The tile's own value label is hidden; the popup shows the stat in its separate lbValue.
        if (cell->lbValue) cell->lbValue->gameObject()->SetActive(false);
    }
    // info and eOrder have to be set before RedrawValue and CreateDescList below, which read them.
    // An unknown index is logged and the popup still fills, with an empty name and WEAPON as the
    // order.
    info = TableManager::Data_Equipment.GetInfo(eData.GetIdx());
    if (!info) engine::LogError("Popup_BuyEquip: no equipment " + std::to_string(eData.GetIdx()));
    eOrder = info ? static_cast<E_EQUIP_ORDER>(info->GetEquipType()) : E_EQUIP_ORDER::WEAPON;
    if (lbName) lbName->SetText(info ? info->GetName() : std::string());
    if (lbType) lbType->SetText(info && info->GetValueType() == 1 ? "ATK" : "HP");
    if (lbPrice) lbPrice->SetText("x " + std::to_string(pValue));
    if (spPrice) spPrice->SetSprite(GameResources::GetUISprite(ShopPrice::Icon(pType)));
    RedrawValue();
    CreateDescList();
}

void Popup_BuyEquip::RedrawValue() {
    const int grade = data.GetGrade();
    const int max = TableInfo::EquipmentInfo::GetMaxLevel(grade);
    const TableInfo::EquipUpInfo* row = TableManager::Data_EquipUp.GetInfo(eOrder, 1);
    if (lbLevel) lbLevel->SetText("Lv. 1/" + std::to_string(max));
    // A level-1 row that is not in the table shows as "+ 0".
    if (lbValue) lbValue->SetText("+ " + std::to_string(row ? row->GetValue(data.GetIdx(), grade) : 0));
    // The gauge is level 1 as a share of the maximum: 0.05 for a maximum of 20. A maximum of 0
    // shows a full gauge and avoids the division.
    if (spLevelGauge) spLevelGauge->SetFillAmount(max > 0 ? 1.0f / static_cast<float>(max) : 1.0f);
}

void Popup_BuyEquip::CreateDescList() {
    // Without a scroll view or its content, the ability lines are parented to the popup itself.
    engine::GameObject* content = scroll_Desc && scroll_Desc->content ? scroll_Desc->content.Get() : gameObject();
    Item_Ability_Info::CreateList(pfItemDesc, content, info, data.GetGrade(), listAbilityInfo);
}

void Popup_BuyEquip::OnClick_Buy() {
    if (isClosing()) return;
    if (SoundManager* s = SoundManager::Instance()) s->PlaySFXSound("sfx_block", 0.6f, false, 0);
    // A refused payment returns before the grant, with the popup open and buyCB untouched, so the
    // player can press again.
    if (!ShopPrice::TryPay("Popup_BuyEquip", priceType, priceValue)) return;
    UserData::Instance().SetReward(data.GetType(), data.GetIdx(), data.GetValueInt(), data.GetGrade());
    if (PopupManager* pm = PopupManager::Instance())
        pm->ShowPopup_Reward(data.GetType(), data.GetIdx(), data.GetValueInt(), data.GetGrade());
    // Taken into a local before closing, so the call at the end does not depend on a member of a
    // popup that is going away.
    std::function<void()> cb = std::move(buyCB);
    hidePopup();
    if (cb) cb();
}
