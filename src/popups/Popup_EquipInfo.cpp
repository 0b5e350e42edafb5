/*
 * Shows one item's stat, level gauge, abilities and next price, and applies level-up, equip and
 * unequip to it. Both ShowPopup_EquipInfo overloads set data first and then call BindItem,
 * RedrawValue and CreateDescList in that order, because BindItem finds the table row and the slot
 * that the other two read. The overload that takes a tile works on the item that tile holds; the
 * other builds a temporary item and clears invenItem, which makes IsPreview true and stops the
 * action handlers. After a purchase the card, its own tile, the opening tile and the lobby are
 * redrawn from the changed data.
 */
#include "popups/Popup_EquipInfo.h"

#include "core/Format.h"
#include "core/GameResources.h"
#include "core/GameUtil.h"
#include "core/PopupManager.h"
#include "core/SoundManager.h"
#include "data/TableManager.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/tween/TransformTween.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "lobby/HudUI.h"
#include "lobby/Item_Ability_Info.h"
#include "lobby/Item_Equip.h"
#include "lobby/Lobby.h"
#include "lobby/Lobby_InvenInfo.h"
#include "popups/Popup_EquipDowngrade.h"
#include "popups/PopupsTypes.h"
#include "profile/GameManager.h"
#include "profile/UserData.h"

void RegisterPopup_EquipInfo() {
    engine::TypeRegistry::Register<Popup_EquipInfo>("Popup_EquipInfo")
        .Method("OnClick_LevelUp", &Popup_EquipInfo::OnClick_LevelUp)
        .Method("OnClick_Equip", &Popup_EquipInfo::OnClick_Equip)
        .Method("OnClick_UnEquip", &Popup_EquipInfo::OnClick_UnEquip)
        .Method("OnClick_Refund", &Popup_EquipInfo::OnClick_Refund)
        .Method("OnClick_SpecialEquip", &Popup_EquipInfo::OnClick_SpecialEquip)
        .Method("hidePopup", &Popup_EquipInfo::hidePopup);
}

namespace {

constexpr float kVolume = 0.6f;
constexpr engine::Color kGrey{0.3f, 0.3f, 0.3f, 1};
constexpr float kPunchDelay = 0.1f;
constexpr float kPunchTime = 0.2f;
constexpr float kShineTime = 0.5f;

void Click() {
    SoundManager::Instance()->PlaySFXSound("sfx_block", kVolume, false, 0);
}

void Show(const engine::Ref<engine::Button>& b, bool on) {
    if (b) b->gameObject()->SetActive(on);
}

void Show(const engine::Ref<engine::Text>& t, bool on) {
    if (t) t->gameObject()->SetActive(on);
}

// The label pops to `from` and settles back to its size.
void Punch(engine::Text* label, float from) {
    if (!label) return;
    engine::Transform& tr = label->transform();
    // A tween left over from a quick earlier press would fight over the scale with the new one, so
    // it is stopped first.
    engine::TweenManager::KillTarget(tr);
    tr.SetLocalScale({from, from, 1});
    engine::TransformTween::Scale(tr, {1, 1, 1}, kPunchTime).SetDelay(kPunchDelay);
}

void Tint(engine::Button* tab, engine::Color c) {
    if (!tab) return;
    if (auto* img = tab->gameObject()->GetComponent<engine::Image>()) img->color = c;
}

void SetPrice(engine::Text* label, int64_t owned, int64_t price, bool shortForm) {
    if (!label) return;
    const std::string have = shortForm ? GameUtil::ConvertNumberToShort(BigInt(owned)) : std::to_string(owned);
    const std::string need = shortForm ? GameUtil::ConvertNumberToShort(BigInt(price)) : std::to_string(price);
    // The label's own colour reaches only the owned amount, since the tag keeps the price white.
    // With 50 owned and a price of 80 the text is 50/80 with a red 50; with 80 owned it is all
    // white, as an equal amount is enough.
    label->SetText(Format::Apply("{0}<color=white>/{1}</color>", have, need));
    label->color = owned < price ? engine::Color::Red() : engine::Color::White();
}

Lobby_InvenInfo* InvenTab() {
    Lobby* lobby = Lobby::Find();
    return lobby ? lobby->lobby_inven.Get() : nullptr;
}

}  // namespace

void Popup_EquipInfo::Serialize(engine::Archive& ar) {
    engine::Field(ar, "pfItemDesc", pfItemDesc);
    engine::Field(ar, "itemEquip", itemEquip);
    engine::Field(ar, "lbName", lbName);
    engine::Field(ar, "lbLevel", lbLevel);
    engine::Field(ar, "lbValue", lbValue);
    engine::Field(ar, "lbType", lbType);
    engine::Field(ar, "lbPrice_Gold", lbPrice_Gold);
    engine::Field(ar, "lbPrice_Scroll", lbPrice_Scroll);
    engine::Field(ar, "spValueIcon", spValueIcon);
    engine::Field(ar, "spScrollIcon", spScrollIcon);
    engine::Field(ar, "spTypeIcon", spTypeIcon);
    engine::Field(ar, "spLevelGauge", spLevelGauge);
    engine::Field(ar, "uishiny", uishiny);
    engine::Field(ar, "scroll_Desc", scroll_Desc);
    engine::Field(ar, "btnRefund", btnRefund);
    engine::Field(ar, "btnLevel", btnLevel);
    engine::Field(ar, "btnEquip", btnEquip);
    engine::Field(ar, "btnUnEquip", btnUnEquip);
    engine::Field(ar, "btnOK", btnOK);
    engine::Field(ar, "objSpecial", objSpecial);
    engine::Field(ar, "listSpecialBtn", listSpecialBtn);
}

// The tile and the data are both needed for an action, so losing either one turns the card into a
// preview.
bool Popup_EquipInfo::IsPreview() const {
    return !invenItem || !data;
}

void Popup_EquipInfo::BindItem() {
    if (itemEquip) {
        itemEquip->SetInfo(data);
        itemEquip->SetTouchBlock(true);
    }
    // A missing row leaves info null: the name goes blank, the slot falls back to 0, the stat
    // reads HP, and the handlers that check info do nothing.
    info = data ? TableManager::Data_Equipment.GetInfo(data->GetIdx()) : nullptr;
    if (!info) engine::LogError("Popup_EquipInfo: no equipment row for " + std::to_string(data ? data->GetIdx() : 0));
    eOrder = static_cast<E_EQUIP_ORDER>(info ? info->GetEquipType() : 0);
    if (lbName) lbName->SetText(info ? info->GetName() : "");
    const bool attack = info && info->GetValueType() == 1;
    if (spTypeIcon) spTypeIcon->SetSprite(GameResources::GetUISprite(attack ? "Icon_Sword" : "Icon_Heart"));
    if (lbType) lbType->SetText(attack ? "ATK" : "HP");
}

void Popup_EquipInfo::ShowPopup_EquipInfo(Item_Equip* eData) {
    invenItem = eData;
    data = eData ? eData->GetData() : nullptr;
    if (!data) {
        engine::LogError("Popup_EquipInfo: the tile holds no item");
        hidePopup();
        return;
    }
    BindItem();
    // A card reused from a preview gets the owned card's buttons back.
    Show(btnOK, false);
    Show(btnLevel, true);
    Show(lbPrice_Gold, true);
    Show(lbPrice_Scroll, true);
    if (objSpecial) objSpecial->SetActive(false);
    Show(btnUnEquip, data->IsEquip());
    Show(btnEquip, !data->IsEquip());
    if (spScrollIcon)
        spScrollIcon->SetSprite(GameResources::GetUISprite(
            GameManager::GetRewardIcon(static_cast<int>(E_REWARD::SCROLL), static_cast<int>(eOrder))));
    RedrawValue();
    CreateDescList();
    // At level 1 no upgrade has been paid for, so there is nothing to give back.
    Show(btnRefund, data->GetLevel() > 1);
}

void Popup_EquipInfo::ShowPopup_EquipInfo(int equipIdx, int equipGrade, int level) {
    invenItem = nullptr;  // a reused card forgets the tile it was opened from
    // This item belongs to no inventory or slot; it lets the drawing methods work the same way as
    // for an owned item.
    data = std::make_shared<EquipData>();
    data->SetData(equipIdx, level, equipGrade, false);
    BindItem();
    RedrawValue();
    CreateDescList();
    Show(btnOK, true);
    for (auto* b : {&btnRefund, &btnUnEquip, &btnEquip, &btnLevel}) Show(*b, false);
    Show(lbPrice_Gold, false);
    Show(lbPrice_Scroll, false);
    // The tabs start hidden on each preview, so ShowSpecialEquipInfo has to be called after this
    // method, and OnClick_SpecialEquip turns them on again.
    if (objSpecial) objSpecial->SetActive(false);
}

void Popup_EquipInfo::RedrawValue() {
    if (!data) return;
    const int level = data->GetLevel();
    const int max = TableInfo::EquipmentInfo::GetMaxLevel(data->GetGrade());
    // One row serves both uses: it gives the stat at the current level and the price of leaving
    // that level. Without it the stat and both prices show as 0.
    const TableInfo::EquipUpInfo* row = TableManager::Data_EquipUp.GetInfo(eOrder, level);
    if (lbLevel) lbLevel->SetText("Lv. " + std::to_string(level) + "/" + std::to_string(max));
    if (lbValue) lbValue->SetText("+ " + std::to_string(row ? row->GetValue(data->GetIdx(), data->GetGrade()) : 0));
    // Level 5 of 20 fills a quarter of the gauge; a maximum of 0 fills it whole and avoids the
    // division.
    if (spLevelGauge) spLevelGauge->SetFillAmount(max > 0 ? static_cast<float>(level) / static_cast<float>(max) : 1);
    UserData& user = UserData::Instance();
    SetPrice(lbPrice_Gold.Get(), user.GetGoods(E_GOODS::GOLD), row ? row->GetPrice() : 0, true);
    SetPrice(lbPrice_Scroll.Get(), user.EquipData().GetScroll(static_cast<int>(eOrder)),
             row ? row->GetPriceScroll() : 0, false);
    // Without a row for this level there is no next level to buy.
    if (btnLevel) btnLevel->SetInteractable(level < max && row);
}

void Popup_EquipInfo::CreateDescList() {
    engine::GameObject* content = scroll_Desc && scroll_Desc->content ? scroll_Desc->content.Get() : gameObject();
    Item_Ability_Info::CreateList(pfItemDesc, content, data ? info : nullptr, data ? data->GetGrade() : 0,
                                  listAbilityInfo);
}

// Checks the limits again itself, because the button's state does not depend on what the player
// owns: it stays pressable without enough gold or scrolls, and the press then buys nothing. The
// price comes from the row of the level being left, so going from 3 to 4 costs row 3, which is the
// last row Popup_EquipDowngrade::GetRefund adds for a level 4 item.
void Popup_EquipInfo::OnClick_LevelUp() {
    Click();
    if (IsPreview() || !info) return;
    const int level = data->GetLevel();
    if (level >= TableInfo::EquipmentInfo::GetMaxLevel(data->GetGrade())) return;
    const TableInfo::EquipUpInfo* row = TableManager::Data_EquipUp.GetInfo(eOrder, level);
    if (!row) return;
    UserData& user = UserData::Instance();
    UserEquipData& equip = user.EquipData();
    const int slot = static_cast<int>(eOrder);
    Lobby_InvenInfo* tab = InvenTab();
    if (user.GetGoods(E_GOODS::GOLD) >= row->GetPrice() && equip.GetScroll(slot) >= row->GetPriceScroll()) {
        // The gold and the equipment record (level, marks, scrolls) are written in this one call.
        data->AddLevel(1);
        equip.RefreshTotalHighLevel();
        user.AddGoods(E_GOODS::GOLD, -row->GetPrice(), true);
        equip.AddScroll(slot, -row->GetPriceScroll());

        if (Lobby* lobby = Lobby::Find(); lobby && lobby->hudUI) lobby->hudUI->RedrawGoods();
        if (tab) tab->RedrawAtkHP();
        RedrawValue();
        if (itemEquip) itemEquip->RedrawInfo();
        if (invenItem) invenItem->RedrawInfo();
        Punch(lbLevel.Get(), 1.5f);
        Punch(lbValue.Get(), 2.0f);
        // A second purchase within kShineTime restarts the sweep from 0 instead of running two
        // tweens on one factor.
        engine::TweenManager::Kill(kLevelUpEffId);
        if (engine::Image* shine = uishiny.Get()) {
            shine->shine = true;
            shine->shineFactor = 0;
            engine::Tween::ToFloat(
                shine, [shine] { return shine->shineFactor; }, [shine](float f) { shine->shineFactor = f; }, 1,
                kShineTime)
                .SetId(kLevelUpEffId);
        }
        // The item is now at least level 2, so a reset has something to refund even if the card
        // opened at level 1.
        Show(btnRefund, true);
    }
    // Outside the branch, so the scroll list is redrawn after a refused purchase too.
    if (tab) tab->CreateScrollItemList();
}

void Popup_EquipInfo::OnClick_Equip() {
    Click();
    if (IsPreview() || !info || data->IsEquip()) return;
    UserEquipData& equip = UserData::Instance().EquipData();
    // Out of the inventory first: the item the slot gives back always finds room there.
    equip.RemoveInvenItem(data, true);
    // The card's own data pointer keeps the item alive between leaving the inventory and entering
    // the slot.
    equip.SetEquip(eOrder, data, true);
    if (Lobby_InvenInfo* tab = InvenTab()) tab->SetInfo();
    hidePopup();
}

void Popup_EquipInfo::OnClick_UnEquip() {
    Click();
    if (IsPreview() || !info || !data->IsEquip()) return;
    UserEquipData& equip = UserData::Instance().EquipData();
    // A full inventory could not take the item back; it stays in its slot.
    if (equip.GetInvenList().size() >= UserEquipData::kMaxInventory) return;
    equip.SetEquip(eOrder, nullptr, true);
    if (Lobby_InvenInfo* tab = InvenTab()) tab->SetInfo();
    hidePopup();
}

void Popup_EquipInfo::OnClick_Refund() {
    Click();
    if (IsPreview() || data->GetLevel() == 1) return;
    // The tile is passed on, not the item, so the reset popup can redraw it once the level has
    // changed.
    if (PopupManager* pm = PopupManager::Instance()) pm->ShowPopup_EquipDowngrade(invenItem.Get());
}

void Popup_EquipInfo::ShowSpecialEquipInfo() {
    if (objSpecial) objSpecial->SetActive(true);
    // The tabs stand for indices 10001, 20001 and so on up to 60001; the loop also stops early if
    // the template wires fewer buttons.
    for (int k = 0; k < kSpecialCount && k < static_cast<int>(listSpecialBtn.size()); ++k) {
        engine::Button* tab = listSpecialBtn[static_cast<size_t>(k)].Get();
        const TableInfo::EquipmentInfo* row =
            TableManager::Data_Equipment.GetInfo(kSpecialFirstIdx + kSpecialIdxStep * k);
        if (!tab) continue;
        // Only the special items the table has get a tab.
        tab->gameObject()->SetActive(row != nullptr);
        if (!row) continue;
        engine::GameObject* first = tab->gameObject()->childCount() > 0 ? tab->gameObject()->GetChild(0) : nullptr;
        if (auto* img = first ? first->GetComponent<engine::Image>() : nullptr)
            img->SetSprite(GameResources::GetEquipSprite(row->GetImg()));
        Tint(tab, kGrey);
    }
    if (!listSpecialBtn.empty()) Tint(listSpecialBtn[0].Get(), engine::Color::White());
}

void Popup_EquipInfo::OnClick_SpecialEquip(int order) {
    Click();
    const int idx = kSpecialFirstIdx + kSpecialIdxStep * order;
    // Order 2 asks for index 30001. The range is tested before the table is searched, and an index
    // without a row leaves the current card as it is.
    if (order < 0 || order >= kSpecialCount || !TableManager::Data_Equipment.GetInfo(idx)) return;
    ShowPopup_EquipInfo(idx, kSpecialGrade, 1);
    // The preview just opened has hidden the tabs, so they are shown again before being coloured.
    if (objSpecial) objSpecial->SetActive(true);
    RedrawSpecialButton();
}

void Popup_EquipInfo::RedrawSpecialButton() {
    for (size_t k = 0; k < listSpecialBtn.size(); ++k) {
        // Matched by the item's index, not by the last press: with 20001 on the card, tab 1 turns
        // white and the others grey.
        const bool shown = data && data->GetIdx() == kSpecialFirstIdx + kSpecialIdxStep * static_cast<int>(k);
        Tint(listSpecialBtn[k].Get(), shown ? engine::Color::White() : kGrey);
    }
}

void Popup_EquipInfo::OnDestroy() {
    // The tweens work on the labels' transforms and on a raw image pointer, so they are stopped
    // before those objects go away.
    if (lbLevel) engine::TweenManager::KillTarget(lbLevel->transform());
    if (lbValue) engine::TweenManager::KillTarget(lbValue->transform());
    engine::TweenManager::Kill(kLevelUpEffId);
    PopupBase::OnDestroy();
}
