/*
 * Draws one daily offer and runs its purchase along two routes. SetInfo stores a copy of the offer
 * and draws the fixed parts, then RedrawInfo uses the number of takes to choose between the ads
 * button, the price and the sold-out mark. A tap in OnClick_Buy re-reads the record, then either
 * grants the ad slot's reward through SetReward or opens a confirmation popup that ends in
 * OnBought. Both routes call SetShopDailyBuy before redrawing, because the redraw reads the count
 * back from the profile. The ad and popup callbacks hold a Ref and test it, since the card may be
 * gone by then.
 */
#include "lobby/Item_DailyShop.h"

#include <string>

#include "core/Format.h"
#include "core/GameResources.h"
#include "core/GameUtil.h"
#include "core/LocalizationManager.h"
#include "core/PopupManager.h"
#include "core/SoundManager.h"
#include "core/TopBarTarget.h"
#include "battle/effects/EffectManager.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "lobby/LobbyPopups.h"
#include "lobby/LobbyTypes.h"
#include "profile/GameManager.h"
#include "profile/Item_Reward.h"
#include "profile/UserData.h"
#include "services/Orvel_Ads.h"
#include "services/Orvel_Log.h"

namespace {

constexpr int kPriceGem = 0;
constexpr int kPriceGold = 2;
constexpr int kGemFlights = 10;
// Shift of the ads label that makes room for the ad icon; without the icon the label sits at 0.
constexpr float kAdsTextX = 21;

void SetActive(const engine::Ref<engine::GameObject>& obj, bool on) {
    if (obj) obj->SetActive(on);
}

void SetActive(engine::Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}

void SetText(const engine::Ref<engine::Text>& label, std::string text) {
    if (label) label->SetText(std::move(text));
}

void SetLocalX(engine::Component* c, float x) {
    if (!c) return;
    engine::Transform& t = c->transform();
    const engine::Vec2 p = t.anchoredPosition();
    t.SetAnchoredPosition({x, p.y});
}

}  // namespace

void RegisterItem_DailyShop() {
    engine::TypeRegistry::Register<Item_DailyShop>("Item_DailyShop").Method("OnClick_Buy", &Item_DailyShop::OnClick_Buy);
}

void Item_DailyShop::Serialize(engine::Archive& ar) {
    engine::Field(ar, "lbTitle", lbTitle);
    engine::Field(ar, "lbPrice", lbPrice);
    engine::Field(ar, "lbAds", lbAds);
    engine::Field(ar, "lbAdsTimer", lbAdsTimer);
    engine::Field(ar, "lbDiscount", lbDiscount);
    engine::Field(ar, "spPrice", spPrice);
    engine::Field(ar, "spAdsIcon", spAdsIcon);
    engine::Field(ar, "spSticker", spSticker);
    engine::Field(ar, "objPrice", objPrice);
    engine::Field(ar, "objComplete", objComplete);
    engine::Field(ar, "objSticker", objSticker);
    engine::Field(ar, "objAlarm", objAlarm);
    engine::Field(ar, "objAds", objAds);
    engine::Field(ar, "itemReward", itemReward);
}

// Only two bands have a sticker of their own: 25 gives blue and 50 gives yellow, while 10, 35 or
// 70 fall through to the default.
const char* Item_DailyShop::GetStickerSprite(int discount) {
    if (discount >= 20 && discount <= 30) return "Shop_sticker_blue";
    if (discount >= 40 && discount <= 60) return "Shop_sticker_yellow";
    return "Shop_sticker";
}

bool Item_DailyShop::IsAdsSlot() const {
    return dailyData && dailyData->GetPriceType() == UserShopData::kAdsSlotPriceType;
}

// When the profile has no record for the slot, the card keeps its earlier copy, so a bound offer
// is not lost here.
void Item_DailyShop::Refresh() {
    if (const ShopDailyData* live = UserData::Instance().ShopData().GetDailyShopData(GetSlot())) dailyData = *live;
}

void Item_DailyShop::SetInfo(int order_, const ShopDailyData& data) {
    order = order_;
    dailyData = data;
    timer = 0;
    if (Item_Reward* icon = itemReward.Get()) {
        icon->SetInfo(static_cast<E_REWARD>(data.GetRewardType()), data.GetRewardIdx(), data.GetRewardValue(),
                      data.GetGrade());
        // The icon only shows what is sold; the card's buttons take the taps.
        for (engine::Button* b : icon->gameObject()->GetComponentsInChildren<engine::Button>(true)) b->SetEnabled(false);
    }
    if (engine::Image* img = spPrice.Get()) {
        const int pType = data.GetPriceType();
        // Any other price type leaves the sprite as it was.
        if (pType == kPriceGold || pType == kPriceGem) {
            // The template sizes the icon: the goods sprites are drawn larger than a price button.
            img->SetSprite(GameResources::GetUISprite(
                GameManager::GetGoodsIcon(pType == kPriceGold ? E_GOODS::GOLD : E_GOODS::GEM)));
        }
    }
    SetText(lbPrice, "x " + std::to_string(data.GetPrice()));
    SetText(lbTitle, GameManager::GetRewardName(data.GetRewardType(), data.GetRewardIdx()));
    const int discount = data.GetDiscount();
    SetActive(objSticker, discount > 0);
    if (discount > 0) {
        SetText(lbDiscount, std::to_string(discount) + "%\nOFF");
        if (engine::Image* img = spSticker.Get()) img->SetSprite(GameResources::GetUISprite(GetStickerSprite(discount)));
    }
    RedrawInfo();
}

// Prefers the live record over the card's copy, so a stale copy cannot reopen a taken offer. With
// three claims, the ad slot passes at counts 0, 1 and 2 and stops at 3; the other slots pass only
// at 0.
bool Item_DailyShop::IsBuy() const {
    if (!dailyData) return false;
    const ShopDailyData* live = UserData::Instance().ShopData().GetDailyShopData(order + 1);
    const ShopDailyData& d = live ? *live : *dailyData;
    if (d.GetPriceType() == UserShopData::kAdsSlotPriceType) return d.GetBuyCount() < UserShopData::kAdsGemClaims;
    return d.GetBuyCount() == 0;
}

// Hides all four parts first, so a card without an offer shows none of them and the branches below
// only decide what to turn on.
void Item_DailyShop::RedrawInfo() {
    SetActive(objAds, false);
    SetActive(objPrice, false);
    SetActive(objComplete, false);
    SetActive(objAlarm, false);
    if (!dailyData) return;
    Refresh();
    const int count = dailyData->GetBuyCount();
    const LocalizationManager& loc = LocalizationManager::Instance();
    if (IsAdsSlot()) {
        if (count < UserShopData::kAdsGemClaims) {
            SetActive(objAds, true);
            SetActive(objAlarm, true);
            // The icon marks the takes after the free first one, and stays hidden for players who
            // removed ads.
            const bool showAdIcon = count > 0 && !UserData::Instance().IsRemoveAds();
            SetActive(spAdsIcon.Get(), showAdIcon);
            // The number in brackets is what is left: with three claims, one take shows (2) and
            // two takes show (1). The first take shows no number.
            if (count == 0) SetText(lbAds, loc.GetLocal("str_free"));
            else
                SetText(lbAds, loc.GetLocal("str_free") +
                                   Format::Apply(" ({0})", UserShopData::kAdsGemClaims - count));
            SetLocalX(lbAds.Get(), showAdIcon ? kAdsTextX : 0);
        }
        SetActive(objComplete, count >= UserShopData::kAdsGemClaims);
    } else {
        SetActive(objPrice, count == 0);
        SetActive(objComplete, count >= 1);
    }
    RedrawTime();
}

void Item_DailyShop::RedrawTime() {
    if (!IsAdsSlot()) return;
    const UserShopData& shop = UserData::Instance().ShopData();
    // An untaken offer counts as having no wait, even if a cool-down is still running. This
    // matches OnClick_Buy, which does not test the cool-down for the first take.
    const int64_t remain = dailyData->GetBuyCount() > 0 ? shop.GetAdsGemRemainTime() : 0;
    SetActive(lbAdsTimer.Get(), remain > 0);
    if (remain > 0) SetText(lbAdsTimer, GameUtil::ConvertRemainTime(remain));
}

// Redraws the countdown about once a second instead of every frame. Resetting to 0 drops the
// fraction over a second, which does not add up to an error because RedrawTime reads the remaining
// time afresh.
void Item_DailyShop::Update() {
    if (!dailyData) return;
    timer += engine::Time::deltaTime();
    if (timer < 1) return;
    timer = 0;
    RedrawTime();
}

void Item_DailyShop::OnClick_Buy() {
    if (!dailyData) return;
    // Must run before the checks, so that the slot kind, count, price and reward used below come
    // from the current record.
    Refresh();
    if (!IsBuy()) return;
    if (SoundManager* sm = SoundManager::Instance()) sm->PlaySFXSound("sfx_block", 0.6f);
    UserShopData& shop = UserData::Instance().ShopData();
    if (IsAdsSlot()) {
        // The first take needs no ad but still starts the cool-down, so the second one has to
        // wait. The cool-down is set before SetReward because that call already redraws the
        // countdown.
        if (dailyData->GetBuyCount() == 0) {
            shop.SetAdsGemCoolTime();
            SetReward();
            RedrawTime();
            return;
        }
        if (shop.GetAdsGemRemainTime() > 0) return;
        Orvel_Ads* ads = Orvel_Ads::Instance();
        PopupManager* pm = PopupManager::GetInstanceOrigin();
        if (!ads) return;
        // Blocks touches while the ad runs, and only once the ad service is known to exist, since
        // its callback is what lifts the block. The callback does so before its early returns;
        // otherwise a failed ad or a destroyed card would leave the screen blocked.
        if (pm) pm->ShowTouchBlock(true);
        engine::Ref<Item_DailyShop> self(this);
        ads->ShowRewardedAd([self](Result result) {
            if (PopupManager* popups = PopupManager::GetInstanceOrigin()) popups->ShowTouchBlock(false);
            Item_DailyShop* card = self.Get();
            if (!card || result != Result::Success) return;
            // The day may have rolled over while the ad ran: grant only what is still open.
            card->Refresh();
            if (!card->IsBuy()) return;
            UserData::Instance().ShopData().SetAdsGemCoolTime();
            card->SetReward();
            Orvel_Log::LogEvent(Orvel_Log::key_ads_daily_gem,
                                std::pair<std::string, std::string>(
                                    "idx", std::to_string(UserData::Instance().GetLevel())));
        });
        return;
    }
    const int pType = dailyData->GetPriceType();
    if (pType != kPriceGem && pType != kPriceGold) {
        // An unknown currency cannot be charged; refuse rather than hand the reward out for nothing.
        engine::LogError("Item_DailyShop: slot " + std::to_string(GetSlot()) + " has price type " +
                         std::to_string(pType) + ", neither gems nor gold; not sold");
        return;
    }
    const RewardData reward(dailyData->GetRewardType(), dailyData->GetRewardIdx(), BigInt(dailyData->GetRewardValue()),
                            dailyData->GetGrade());
    const int price = static_cast<int>(dailyData->GetPrice());
    engine::Ref<Item_DailyShop> self(this);
    // The take is counted only when the popup runs this callback, so opening the popup does not
    // use up the offer.
    LobbyPopups::Callback onBought = [self] {
        if (Item_DailyShop* card = self.Get()) card->OnBought();
    };
    if (reward.GetTypeEnum() == E_REWARD::EQUIP)
        LobbyPopups::Get().ShowPopup_BuyEquip(reward, pType, price, std::move(onBought));
    else
        LobbyPopups::Get().ShowPopup_BuyItem(reward, pType, price, std::move(onBought));
}

// Grants nothing itself; adding a grant here would hand the reward out twice.
void Item_DailyShop::OnBought() {
    UserData& user = UserData::Instance();
    user.ShopData().SetShopDailyBuy(GetSlot());
    user.AchieveData().AddAchieveValue(E_ACHIEVE::DAILY_SHOP_COUNT, 1, true);
    RedrawInfo();
}

// Tests neither IsBuy nor the cool-down, so callers must do both first. The amounts come from the
// card's copy, which is why they also refresh it beforehand.
void Item_DailyShop::SetReward() {
    if (!dailyData) return;
    UserData& user = UserData::Instance();
    user.ShopData().SetShopDailyBuy(GetSlot());
    const ShopDailyData d = *dailyData;
    user.SetReward(d.GetRewardType(), d.GetRewardIdx(), d.GetRewardValue(), d.GetGrade());
    if (d.GetPriceType() == UserShopData::kAdsSlotPriceType) {
        TopBarTarget* bar = TopBarTarget::Installed();
        // The reward is already granted at this point, so without an effect manager or top bar
        // only the flight and its redraw are skipped. The landing callback looks the bar up again
        // because it may have changed while the icons flew.
        if (EffectManager* fx = EffectManager::Instance(); fx && bar)
            fx->StartMoveIcon(E_GOODS::GEM, {0, 0}, bar->GetGoodsIconPos(E_GOODS::GEM), kGemFlights, [] {
                if (TopBarTarget* landed = TopBarTarget::Installed()) landed->RedrawGoods();
            });
    } else {
        LobbyPopups::Get().ShowPopup_Reward(
            {RewardData(d.GetRewardType(), d.GetRewardIdx(), BigInt(d.GetRewardValue()), d.GetGrade())});
    }
    user.AchieveData().AddAchieveValue(E_ACHIEVE::DAILY_SHOP_COUNT, 1, true);
    RedrawInfo();
}
