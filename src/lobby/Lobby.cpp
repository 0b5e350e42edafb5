/*
 * Ties the lobby's bars and tab panels together and passes requests on to them. Awake hands out
 * the links between the parts, InitLobby fills the bars and the tab dots, and SetMenuInfo switches
 * to a tab and fills its panel. The redraw and alarm methods forward to the part that owns the
 * display, and a part that is not wired is skipped.
 */
#include "lobby/Lobby.h"

#include "core/PopupManager.h"
#include "core/SoundManager.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"
#include "battle/GameScene.h"
#include "lobby/HudUI.h"
#include "lobby/Lobby_BattleInfo.h"
#include "lobby/Lobby_InvenInfo.h"
#include "lobby/Lobby_ShopInfo.h"
#include "lobby/Lobby_SkillInfo.h"
#include "profile/UserData.h"
#include "lobby/LobbyTypes.h"
#include "lobby/LobbyPopups.h"

void RegisterLobby() {
    engine::TypeRegistry::Register<Lobby>("Lobby").Method("OnClick_SelectChapter", &Lobby::OnClick_SelectChapter);
}

void Lobby::Serialize(engine::Archive& ar) {
    engine::Field(ar, "hudUI", hudUI);
    engine::Field(ar, "bottomUI", bottomUI);
    engine::Field(ar, "lobby_shop", lobby_shop);
    engine::Field(ar, "lobby_inven", lobby_inven);
    engine::Field(ar, "lobby_battle", lobby_battle);
    engine::Field(ar, "lobby_skill", lobby_skill);
    engine::Field(ar, "list_lobbyInfo", list_lobbyInfo);
}

Lobby* Lobby::Find() {
    GameScene* game = GameScene::Instance();
    // Null as well when the scene has no lobby object or that object carries no Lobby component.
    return game && game->lobby ? game->lobby->GetComponent<Lobby>() : nullptr;
}

void Lobby::Awake() {
    if (hudUI) hudUI->SetLobby(this);
    if (bottomUI) bottomUI->SetLobby(this);
    // The battle tab does not serialize this link, so without this line it could not refresh the
    // top bar after a run is paid.
    if (lobby_battle) lobby_battle->SetLobby(this);
    if (lobby_shop) lobby_shop->SetBottomUI(bottomUI.Get());
    if (lobby_inven) lobby_inven->SetBottomUI(bottomUI.Get());
}

void Lobby::InitLobby() {
    if (hudUI) hudUI->InitHudUI();
    if (bottomUI) bottomUI->InitUI();
    // The tab dots are right from the first look, before any panel was opened.
    if (lobby_inven) lobby_inven->CheckEquipAlarm();
    if (lobby_shop) lobby_shop->RedrawAlarm();
    PopupManager* pm = PopupManager::Instance();
    // Touches stay blocked just for the level-up check. The manager is fetched once, so the block
    // and its release go to the same object.
    if (pm) pm->ShowTouchBlock(true);
    UserData::Instance().CheckExpLevelUp();
    if (pm) pm->ShowTouchBlock(false);
}

void Lobby::RemoveData() {
    if (lobby_inven) lobby_inven->RemoveData();
    if (lobby_skill) lobby_skill->RemoveData();
    if (lobby_shop) lobby_shop->RemoveData();
}

void Lobby::SetMenuInfo(BottomUI::E_MENU menu) {
    // The menu's number is used as the index into list_lobbyInfo, so the list has to follow the
    // order of E_MENU. An index past the end would hide every panel.
    const auto sel = static_cast<size_t>(menu);
    for (size_t i = 0; i < list_lobbyInfo.size(); ++i)
        if (list_lobbyInfo[i]) list_lobbyInfo[i]->SetActive(i == sel);
    // The chosen panel is filled again on each switch, after it has been made active.
    switch (menu) {
        case BottomUI::E_MENU::SHOP:
            if (lobby_shop) lobby_shop->SetInfo();
            break;
        case BottomUI::E_MENU::EQUIP:
            if (lobby_inven) lobby_inven->SetInfo();
            break;
        case BottomUI::E_MENU::BATTLE:
            if (lobby_battle) lobby_battle->SetInfo();
            break;
        case BottomUI::E_MENU::SKILL:
            if (lobby_skill) lobby_skill->SetInfo();
            break;
    }
}

void Lobby::OnClick_SelectChapter() {
    if (SoundManager* sm = SoundManager::Instance()) sm->PlaySFXSound("sfx_block", 0.6f);
    engine::Ref<Lobby> self(this);
    LobbyPopups::Get().ShowPopup_SelectChapter([self] {
        // The popup may run this after the lobby is gone, hence the check through the reference.
        if (Lobby* lobby = self.Get()) lobby->RefreshBattleTab();
    });
}

void Lobby::ShowBattleTab() {
    if (bottomUI) {
        // A run may have opened the locked tabs (the unlock show that would redraw them is not in the game).
        bottomUI->RedrawButton();
        bottomUI->OnClick_Menu(static_cast<int>(BottomUI::E_MENU::BATTLE));
        bottomUI->StartMenuAni();
    }
    // Also runs without a tab bar, so the battle panel shows the profile's current chapter either
    // way.
    RefreshBattleTab();
}

void Lobby::RefreshBattleTab() {
    if (lobby_battle) lobby_battle->SetInfo();
}

void Lobby::RedrawEnergy() {
    if (hudUI) hudUI->RedrawEnergy();
}

void Lobby::RedrawShopAlarm() {
    if (lobby_shop) lobby_shop->RedrawAlarm();
}

void Lobby::RedrawGoods() {
    if (hudUI) hudUI->RedrawGoods();
}

void Lobby::RedrawLevel() {
    if (hudUI) hudUI->RedrawLevel();
}

void Lobby::Redraw_SevenDayMission_Reddot() {
    if (lobby_battle) lobby_battle->Redraw_SevenDayMission_Reddot();
}

void Lobby::RedrawGemPass_Reddot() {
    if (lobby_battle) lobby_battle->RedrawGemPass_Reddot();
}

bool Lobby::IsEquipAlarm(int idx, int grade) const {
    // Without an equipment panel the answer is false.
    return lobby_inven && lobby_inven->IsEquipAlarm(idx, grade);
}
