#include "lobby/Lobby_ShopInfo.h"

#include "engine/core/GameObject.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "lobby/BottomUI.h"
#include "profile/UserData.h"
#include "lobby/LobbyTypes.h"

void RegisterLobby_ShopInfo() {
    engine::TypeRegistry::Register<Lobby_ShopInfo>("Lobby_ShopInfo");
}

namespace {

// The daily slot that holds the free gem offer.
constexpr int kFreeGemSlot = 1;

}  // namespace

void Lobby_ShopInfo::SetBottomUI(BottomUI* bar) {
    bottomUI_ = bar;
}

void Lobby_ShopInfo::SetInfo() {}

void Lobby_ShopInfo::RemoveData() {}

void Lobby_ShopInfo::SetFocus(E_GOODS /*goodsType*/) {}

bool Lobby_ShopInfo::IsShopAlarm() {
    UserData& user = UserData::Instance();
    if (user.GetExp() == 0 && user.GetLevel() == 1) return false;
    if (user.GetGoods(E_GOODS::SILVER_KEY) > 0 || user.GetGoods(E_GOODS::GOLD_KEY) > 0) return true;
    UserShopData& shop = user.ShopData();
    if (shop.IsAdsGold()) return true;
    const ShopDailyData* gems = shop.GetDailyShopData(kFreeGemSlot);
    return gems && gems->GetBuyCount() <= 2;
}

void Lobby_ShopInfo::RedrawAlarm() {
    BottomUI* bar = bottomUI_.Get();
    if (!bar || !bar->spShopAlarm) return;
    bar->spShopAlarm->gameObject()->SetActive(IsShopAlarm());
}
