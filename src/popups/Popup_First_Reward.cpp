/*
 * Shows a fixed three-part bundle and grants it once. Two flags in the shop record, purchase made
 * and reward taken, decide both what the popup displays and whether a claim goes through.
 * GetRewards supplies the display, the grant and the result popup, so all three agree. The lobby
 * is updated after a claim, or switched to the shop when the player still has to buy something.
 */
#include "popups/Popup_First_Reward.h"

#include "core/PopupManager.h"
#include "core/SoundManager.h"
#include "data/TableManager.h"
#include "engine/core/GameObject.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "lobby/BottomUI.h"
#include "lobby/Lobby.h"
#include "lobby/Lobby_BattleInfo.h"
#include "lobby/Lobby_ShopInfo.h"
#include "popups/Popup_EquipInfo.h"
#include "popups/Popup_Reward.h"
#include "popups/PopupsTypes.h"
#include "profile/Item_Reward.h"
#include "profile/UserData.h"

void RegisterPopup_First_Reward() {
    engine::TypeRegistry::Register<Popup_First_Reward>("Popup_First_Reward")
        .Method("OnClick_Get", &Popup_First_Reward::OnClick_Get)
        .Method("OnClick_Shop", &Popup_First_Reward::OnClick_Shop);
}

namespace {

void PlayBlock() {
    if (SoundManager* sm = SoundManager::Instance()) sm->PlaySFXSound("sfx_block", 0.6f);
}

}  // namespace

void Popup_First_Reward::Serialize(engine::Archive& ar) {
    engine::Field(ar, "btn_Shop", btn_Shop);
    engine::Field(ar, "btn_Get", btn_Get);
    engine::Field(ar, "lbGet", lbGet);
    engine::Field(ar, "spCheck", spCheck);
    engine::Field(ar, "listItem", listItem);
}

// The order matters: the cells are filled by position, and the show method treats entry 0 as the
// equipment. The item carries its table index with an amount of 1, while the goods carry their
// kind as index and the table value as amount.
std::vector<RewardData> Popup_First_Reward::GetRewards() {
    return {RewardData(E_REWARD::EQUIP, TableManager::GetDefineValueInt(Table_Define::first_buy_reward_equip),
                       BigInt(1), kEquipGrade),
            RewardData(E_REWARD::GOODS, static_cast<int>(E_GOODS::GEM),
                       BigInt(TableManager::GetDefineValueInt(Table_Define::first_buy_reward_gem)), 1),
            RewardData(E_REWARD::GOODS, static_cast<int>(E_GOODS::GOLD),
                       BigInt(TableManager::GetDefineValueInt(Table_Define::first_buy_reward_gold)), 1)};
}

bool Popup_First_Reward::IsClaimable() {
    const UserShopData& shop = UserData::Instance().ShopData();
    return shop.IsBuyIAP() && !shop.IsFirstReward();
}

void Popup_First_Reward::ShowPopup_First_Reward() {
    const UserShopData& shop = UserData::Instance().ShopData();
    const bool available = shop.IsBuyIAP();
    const bool claimed = shop.IsFirstReward();
    // Three states follow from the two flags. Without a purchase the shop button shows; with one,
    // the claim button takes its place; once claimed, that button stays visible but is disabled,
    // with the check mark instead of its label.
    if (btn_Shop) btn_Shop->gameObject()->SetActive(!available);
    if (btn_Get) {
        btn_Get->gameObject()->SetActive(available);
        btn_Get->SetInteractable(!claimed);
    }
    if (lbGet) lbGet->gameObject()->SetActive(!claimed);
    if (spCheck) spCheck->gameObject()->SetActive(claimed);

    const std::vector<RewardData> rewards = GetRewards();
    // Stops at the shorter of the two lists, so a layout with fewer cells is filled as far as it
    // goes.
    for (size_t i = 0; i < listItem.size() && i < rewards.size(); ++i)
        if (Item_Reward* cell = listItem[i].Get()) cell->SetInfo(rewards[i]);
    if (Item_Reward* equip = listItem.empty() ? nullptr : listItem[0].Get()) {
        if (equip->lbValue) equip->lbValue->gameObject()->SetActive(false);
        const int idx = rewards[0].GetIdx();
        // Captures just the index by value, because the local reward list is gone by the time the
        // cell is tapped.
        equip->SetTouchCB([idx] {
            if (PopupManager* pm = PopupManager::Instance()) pm->ShowPopup_EquipInfo(idx, kEquipGrade, 1);
        });
    }
}

void Popup_First_Reward::OnClick_Get() {
    // Ignores taps that arrive while the popup is already closing.
    if (isClosing()) return;
    PlayBlock();
    // Only a profile with a purchase on record may take it, and only once.
    if (!IsClaimable()) return;
    UserData& user = UserData::Instance();
    // Read once, so the granted bundle and the one shown in the result popup are the same list.
    const std::vector<RewardData> rewards = GetRewards();
    // The mark and the grant are written in this one call, so they land in one commit.
    user.ShopData().SetFirstReward(true);
    user.SetReward(rewards);
    if (PopupManager* pm = PopupManager::Instance()) pm->ShowPopup_Reward(rewards);
    hidePopup();
    // The record is already marked by now, so the lobby's entry can be hidden and its red dot
    // redrawn from the new state.
    if (Lobby* lobby = Lobby::Find(); lobby && lobby->lobby_battle) {
        if (lobby->lobby_battle->obj_First_Reward) lobby->lobby_battle->obj_First_Reward->SetActive(false);
        lobby->lobby_battle->Redraw_FirstReward_Reddot();
    }
}

void Popup_First_Reward::OnClick_Shop() {
    if (isClosing()) return;
    PlayBlock();
    hidePopup();
    if (Lobby* lobby = Lobby::Find()) {
        if (lobby->bottomUI) lobby->bottomUI->OnClick_Menu(static_cast<int>(BottomUI::E_MENU::SHOP));
        if (lobby->lobby_shop) lobby->lobby_shop->SetFocus(Lobby_ShopInfo::E_SHOP_FOCUS::GEM);
    }
}
