/*
 * Shows one shop offer and sells it. ShowPopup_BuyItem copies the offer, the price and the
 * callback into fields, and OnClick_Buy works from those alone, so the popup has to be filled
 * before a press. Nothing is granted until ShopPrice::TryPay has accepted the price.
 */
#include "popups/Popup_BuyItem.h"

#include <string>
#include <utility>

#include "core/GameResources.h"
#include "core/GameUtil.h"
#include "core/PopupManager.h"
#include "core/SoundManager.h"
#include "engine/core/GameObject.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "popups/Popup_Reward.h"
#include "popups/PopupsTypes.h"
#include "popups/ShopPrice.h"
#include "profile/GameManager.h"
#include "profile/Item_Reward.h"
#include "profile/UserData.h"
#include "services/Orvel_Log.h"

void RegisterPopup_BuyItem() {
    engine::TypeRegistry::Register<Popup_BuyItem>("Popup_BuyItem").Method("OnClick_Buy", &Popup_BuyItem::OnClick_Buy);
}

namespace {
bool IsGold(const RewardData& d) {
    // Both parts are needed: an index has meaning only within its reward type, so another type may
    // use the same number.
    return d.GetTypeEnum() == E_REWARD::GOODS && d.GetIdx() == static_cast<int>(E_GOODS::GOLD);
}
}  // namespace

void Popup_BuyItem::Serialize(engine::Archive& ar) {
    engine::Field(ar, "lbTitle", lbTitle);
    engine::Field(ar, "lbValue", lbValue);
    engine::Field(ar, "lbPrice", lbPrice);
    engine::Field(ar, "spPrice", spPrice);
    engine::Field(ar, "itemReward", itemReward);
}

void Popup_BuyItem::ShowPopup_BuyItem(const RewardData& data, int pType, int pValue, std::function<void()> cb) {
    rData = data;
    priceType = pType;
    priceValue = pValue;
    buyCB = std::move(cb);
    if (Item_Reward* cell = itemReward.Get()) {
        cell->SetInfo(data);
        if (cell->lbValue) cell->lbValue->gameObject()->SetActive(false);
    }
    if (lbTitle) lbTitle->SetText(GameManager::GetRewardName(data));
    // Gold amounts are shortened for display, while other rewards show every digit.
    if (lbValue)
        lbValue->SetText("x " + (IsGold(data) ? GameUtil::ConvertNumberToShort(data.GetValue())
                                              : data.GetValue().ToString()));
    if (lbPrice) lbPrice->SetText("x " + std::to_string(pValue));
    if (spPrice) spPrice->SetSprite(GameResources::GetUISprite(ShopPrice::Icon(pType)));
}

void Popup_BuyItem::OnClick_Buy() {
    if (isClosing()) return;
    if (SoundManager* s = SoundManager::Instance()) s->PlaySFXSound("sfx_block", 0.6f, false, 0);
    // On refusal the popup stays as it is and the same offer can be pressed again.
    if (!ShopPrice::TryPay("Popup_BuyItem", priceType, priceValue)) return;
    UserData& user = UserData::Instance();
    user.SetReward(rData.GetType(), rData.GetIdx(), rData.GetValueInt(), rData.GetGrade());
    if (PopupManager* pm = PopupManager::Instance())
        pm->ShowPopup_Reward(rData.GetType(), rData.GetIdx(), rData.GetValueInt(), rData.GetGrade());
    // Only gold purchases are logged here. The price is part of the event name, so a price of 100
    // ends it in "_100", and "idx" carries the player's level.
    if (IsGold(rData))
        Orvel_Log::LogEvent(Orvel_Log::key_buy_gold + "_" + std::to_string(priceValue),
                            std::pair<std::string, std::string>("idx", std::to_string(user.GetLevel())));
    // Runs while the popup is still open, unlike in Popup_BuyEquip, which closes first. The test
    // matters because calling an empty std::function throws.
    if (buyCB) buyCB();
    hidePopup();
}
