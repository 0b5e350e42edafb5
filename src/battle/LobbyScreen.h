#pragma once

#include "engine/core/Math.h"
#include "core/RewardData.h"

// What the game root asks of the lobby shell that sits in its scene (found on the object of its `lobby`
// field). The lobby lives above the battle, so the root reaches it only through this; every request is
// optional and does nothing by default.
class LobbyScreen {
  public:
    virtual ~LobbyScreen() = default;

    // Entering the lobby at start-up and after a restart: top bar, tab bar, pending level-ups.
    virtual void InitLobby() {}
    // Before a run: the tab panels drop what they built.
    virtual void RemoveData() {}
    // Back from a run: the battle tab is selected, animated and refreshed.
    virtual void ShowBattleTab() {}
    // The battle tab's full refresh.
    virtual void RefreshBattleTab() {}
    // Once a second: the energy counter and the shop tab's dot.
    virtual void RedrawEnergy() {}
    virtual void RedrawShopAlarm() {}
    // The top bar.
    virtual void RedrawGoods() {}
    virtual void RedrawLevel() {}
    // Battle tab dots.
    virtual void Redraw_SevenDayMission_Reddot() {}
    virtual void RedrawGemPass_Reddot() {}
    // Whether an owned item of this index and grade can merge, by the equipment tab's last count.
    virtual bool IsEquipAlarm(int /*idx*/, int /*grade*/) const { return false; }
};
