/*
 * Draws one gold offer of the shop and handles its tap. SetInfo binds a shop row and fills the
 * texts, then RedrawInfo lays the free claim over the price for the free row. A tap takes one of
 * three paths in OnClick_Buy: the plain free claim, the claim after a rewarded ad, or the priced
 * purchase handed to LobbyPopups. The free paths share the profile's claim count, which moves from
 * 0 to 1 to 2, and pay through SetReward; the priced path leaves paying and granting to the popup.
 */
#include "lobby/Item_GoodsGold.h"

#include <string>

#include "core/GameUtil.h"
#include "core/PopupManager.h"
#include "core/SoundManager.h"
#include "data/TableManager.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "lobby/LobbyPopups.h"
#include "lobby/LobbyTypes.h"
#include "profile/UserData.h"
#include "services/Orvel_Ads.h"
#include "services/Orvel_Log.h"

namespace {

constexpr int kPriceGem = 0;
constexpr int kPriceGold = 2;
constexpr float kAdsTextX = 27;

void SetActive(const engine::Ref<engine::GameObject>& obj, bool on) {
    if (obj) obj->SetActive(on);
}

void SetActive(engine::Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}

}  // namespace

void RegisterItem_GoodsGold() {
    engine::TypeRegistry::Register<Item_GoodsGold>("Item_GoodsGold").Method("OnClick_Buy", &Item_GoodsGold::OnClick_Buy);
}

void Item_GoodsGold::Serialize(engine::Archive& ar) {
    // The key must match the name the data was stored under, so renaming a key cuts the card off
    // from its wired reference.
    engine::Field(ar, "lbTitle", lbTitle);
    engine::Field(ar, "lbValue", lbValue);
    engine::Field(ar, "lbPrice", lbPrice);
    engine::Field(ar, "lbAds", lbAds);
    engine::Field(ar, "spIcon", spIcon);
    engine::Field(ar, "spIconPrice", spIconPrice);
    engine::Field(ar, "spAlarm", spAlarm);
    engine::Field(ar, "objAds", objAds);
    engine::Field(ar, "objPrice", objPrice);
}

int64_t Item_GoodsGold::GetGoldValue(const TableInfo::ShopInfo* info) {
    if (!info) return 0;
    const int maxChapter = UserData::Instance().GetMaxChapter();
    const TableInfo::ChapterInfo* chapter = TableManager::Data_Chapter.GetInfo(maxChapter > 0 ? maxChapter : 1);
    const int64_t perHour = chapter ? chapter->GetOffline_Coin() : 0;
    // Widened to 64 bits before the first multiplication, so a large row cannot overflow int. A
    // row value of 2 with a chapter coin of 10 gives 2 * 60 * 10 = 1200; without a chapter row the
    // result is 0.
    return static_cast<int64_t>(info->GetRewardData().GetValueInt()) * 60 * perHour;
}

bool Item_GoodsGold::IsFreeRow() const {
    return shopInfo && shopInfo->GetIdx() == kFreeRow;
}

void Item_GoodsGold::SetInfo(const TableInfo::ShopInfo* info) {
    shopInfo = info;
    // With a null row the card keeps its old texts, and a tap does nothing but play the sound.
    if (!info) return;
    if (lbTitle) lbTitle->SetText(info->GetName());
    // Back to the plain priced look first, so a card that showed the free row before does not keep
    // its free button or dot.
    SetActive(objAds, false);
    SetActive(spAlarm.Get(), false);
    SetActive(objPrice, true);
    if (lbPrice) lbPrice->SetText(std::to_string(info->GetPriceValue()));
    if (lbValue) lbValue->SetText("x " + GameUtil::ConvertNumberToShort(BigInt(GetGoldValue(info))));
    if (IsFreeRow()) {
        SetActive(objPrice, !UserData::Instance().ShopData().IsAdsGold());
        RedrawInfo();
    }
}

// Only switches the free button and dot on. Once the claims are used up it returns without hiding
// them, so callers have to hide them beforehand.
void Item_GoodsGold::RedrawInfo() {
    if (!IsFreeRow()) return;
    const int count = UserData::Instance().ShopData().GetAdsGoldCount();
    if (count >= UserShopData::kAdsGoldClaims) return;
    SetActive(objAds, true);
    SetActive(spAlarm.Get(), true);
    const bool showAdIcon = count == 1 && !UserData::Instance().IsRemoveAds();
    SetActive(spIconPrice.Get(), showAdIcon);
    if (engine::Text* label = lbAds.Get()) {
        engine::Transform& t = label->transform();
        // Makes room for the ad icon: x is 27 with the icon and 0 without it, while y stays as it
        // was.
        t.SetAnchoredPosition({showAdIcon ? kAdsTextX : 0, t.anchoredPosition().y});
    }
}

void Item_GoodsGold::OnClick_Buy() {
    if (SoundManager* sm = SoundManager::Instance()) sm->PlaySFXSound("sfx_block", 0.6f);
    if (!shopInfo) return;
    UserShopData& shop = UserData::Instance().ShopData();
    if (IsFreeRow() && shop.IsAdsGold()) {
        if (shop.GetAdsGoldCount() == 0) {
            // Counted before the redraw, because RedrawInfo reads the new count to offer the ad
            // claim next.
            shop.SetAdsGoldCount(1);
            SetReward();
            RedrawInfo();
            return;
        }
        Orvel_Ads* ads = Orvel_Ads::Instance();
        if (!ads) return;
        if (PopupManager* pm = PopupManager::GetInstanceOrigin()) pm->ShowTouchBlock(true);
        engine::Ref<Item_GoodsGold> self(this);
        ads->ShowRewardedAd([self](Result result) {
            // Lifted before any early return, so a failed ad or a card that is gone cannot leave
            // the screen blocked.
            if (PopupManager* pm = PopupManager::GetInstanceOrigin()) pm->ShowTouchBlock(false);
            Item_GoodsGold* card = self.Get();
            if (!card || result != Result::Success) return;
            UserShopData& s = UserData::Instance().ShopData();
            // The day may have rolled over while the ad ran; the second claim is the one the ad paid for.
            if (s.GetAdsGoldCount() != 1) return;
            s.SetAdsGoldCount(2);
            card->SetReward();
            // Hidden by hand, since RedrawInfo does not switch these off.
            SetActive(card->objAds, false);
            SetActive(card->spAlarm.Get(), false);
            SetActive(card->objPrice, true);
            card->RedrawInfo();
            Orvel_Log::LogEvent(Orvel_Log::key_ads_gold,
                                std::pair<std::string, std::string>(
                                    "idx", std::to_string(UserData::Instance().GetLevel())));
        });
        return;
    }
    const int pType = shopInfo->GetPriceType();
    if (pType != kPriceGem && pType != kPriceGold) {
        // An unknown currency cannot be charged; refuse rather than hand the gold out for nothing.
        engine::LogError("Item_GoodsGold: shop row " + std::to_string(shopInfo->GetIdx()) + " has price type " +
                         std::to_string(pType) + ", neither gems nor gold; not sold");
        return;
    }
    const RewardData gold(E_REWARD::GOODS, static_cast<int>(E_GOODS::GOLD), BigInt(GetGoldValue(shopInfo)), 1);
    LobbyPopups::Get().ShowPopup_BuyItem(gold, pType, shopInfo->GetPriceValue(), [] {});
}

void Item_GoodsGold::SetReward() {
    const int64_t value = GetGoldValue(shopInfo);
    // AddGoods is given an int, so a value of 3,000,000,000 is cut to 2,147,483,647. The popup
    // below shows the same cut amount, not the computed one.
    const int grant = value > INT32_MAX ? INT32_MAX : static_cast<int>(value);
    UserData::Instance().AddGoods(E_GOODS::GOLD, grant);
    LobbyPopups::Get().ShowPopup_Reward(
        {RewardData(E_REWARD::GOODS, static_cast<int>(E_GOODS::GOLD), BigInt(grant), 1)});
}
