#pragma once

#include <vector>

#include "battle/LobbyScreen.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "lobby/BottomUI.h"

namespace engine {
class GameObject;
}
class HudUI;
class Lobby_BattleInfo;
class Lobby_InvenInfo;
class Lobby_ShopInfo;
class Lobby_SkillInfo;

// The lobby's root: the top bar, the tab bar and the four tab panels, one shown at a time. The game root
// enters it at start-up, after a restart and after each run.
class Lobby : public engine::Component, public LobbyScreen {
  public:
    engine::Ref<HudUI> hudUI;
    engine::Ref<BottomUI> bottomUI;
    engine::Ref<Lobby_ShopInfo> lobby_shop;
    engine::Ref<Lobby_InvenInfo> lobby_inven;
    engine::Ref<Lobby_BattleInfo> lobby_battle;
    engine::Ref<Lobby_SkillInfo> lobby_skill;
    // The panel roots in tab order (shop, equipment, battle, skill).
    std::vector<engine::Ref<engine::GameObject>> list_lobbyInfo;

    void InitLobby() override;
    void RemoveData() override;
    void SetMenuInfo(BottomUI::E_MENU menu);
    void OnClick_SelectChapter();

    // What the game root asks of the lobby.
    void ShowBattleTab() override;
    void RefreshBattleTab() override;
    void RedrawEnergy() override;
    void RedrawShopAlarm() override;
    void RedrawGoods() override;
    void RedrawLevel() override;
    void Redraw_SevenDayMission_Reddot() override;
    void RedrawGemPass_Reddot() override;
    bool IsEquipAlarm(int idx, int grade) const override;

    // The lobby of the running game scene, or null without one.
    static Lobby* Find();

    void Awake() override;
    void Serialize(engine::Archive& ar) override;
};
