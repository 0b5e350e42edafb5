/*
 * Maps a price type to its goods and charges the wallet. Icon and TryPay both go through ToGoods,
 * so a new currency starts there; TryPay's toast also chooses between gems and gold.
 */
#include "popups/ShopPrice.h"

#include "core/LocalizationManager.h"
#include "core/PopupManager.h"
#include "engine/Log.h"
#include "profile/GameManager.h"
#include "profile/UserData.h"

namespace ShopPrice {

// Leaves `goods` untouched when it returns false, so callers must test the result first.
bool ToGoods(int priceType, E_GOODS& goods) {
    if (priceType == kGem) goods = E_GOODS::GEM;
    else if (priceType == kGold) goods = E_GOODS::GOLD;
    else return false;
    return true;
}

std::string Icon(int priceType) {
    E_GOODS goods{};
    return ToGoods(priceType, goods) ? GameManager::GetGoodsIcon(goods) : std::string();
}

bool TryPay(const char* who, int priceType, int price) {
    E_GOODS goods{};
    if (!ToGoods(priceType, goods)) {
        engine::LogError(std::string(who) + ": price type " + std::to_string(priceType) +
                         " is neither gems nor gold; nothing was charged");
        return false;
    }
    // Paying adds -price, so a negative price would give goods away. A price of 0 passes and
    // counts as paid.
    if (price < 0) {
        engine::LogError(std::string(who) + ": a negative price " + std::to_string(price) + " was refused");
        return false;
    }
    UserData& user = UserData::Instance();
    if (user.GetGoods(goods) < price) {
        if (PopupManager* pm = PopupManager::Instance())
            pm->ShowPopup_Toast(LocalizationManager::Instance().GetLocal(
                goods == E_GOODS::GEM ? "str_toast_needgem" : "str_toast_needgold"));
        return false;
    }
    user.AddGoods(goods, -price, true);
    return true;
}

}  // namespace ShopPrice
