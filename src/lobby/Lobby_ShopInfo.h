#pragma once

#include "core/RewardData.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class BottomUI;

// The shop panel. Its offers arrive with the shop screens; for now it keeps the shop tab's red dot.
class Lobby_ShopInfo : public engine::Component {
  public:
    // The tab bar whose shop dot this panel drives (handed down by the lobby).
    void SetBottomUI(BottomUI* bar);

    void SetInfo();
    void RemoveData();
    // Scrolls the shop to a goods group (no groups yet).
    void SetFocus(E_GOODS goodsType);
    void RedrawAlarm();
    // Something in the shop can be taken now: keys, a free ad-gold claim, the free daily gems.
    static bool IsShopAlarm();

  private:
    engine::Ref<BottomUI> bottomUI_;
};
