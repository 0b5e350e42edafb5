/*
 * Trades gems or a watched ad for energy. ShowPopup_BuyEnergy fills the labels and buttons from
 * the define table and the remaining counts; the two click handlers check the count again, lower
 * it and share GrantEnergy for the payout. The gem path finishes within the click, while the ad
 * path pays out in the ad's callback. From the request until that callback, adPending_ makes both
 * handlers return at once.
 */
#include "popups/Popup_BuyEnergy.h"

#include <string>
#include <utility>

#include "battle/effects/EffectManager.h"
#include "core/Format.h"
#include "core/LocalizationManager.h"
#include "core/PopupManager.h"
#include "core/SoundManager.h"
#include "core/TopBarTarget.h"
#include "data/TableManager.h"
#include "engine/core/GameObject.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "lobby/BottomUI.h"
#include "lobby/Lobby.h"
#include "lobby/Lobby_ShopInfo.h"
#include "popups/PopupsTypes.h"
#include "profile/UserData.h"
#include "services/Orvel_Ads.h"
#include "services/Orvel_Log.h"

void RegisterPopup_BuyEnergy() {
    engine::TypeRegistry::Register<Popup_BuyEnergy>("Popup_BuyEnergy")
        .Method("OnClick_GemBuy", &Popup_BuyEnergy::OnClick_GemBuy)
        .Method("OnClick_AdsBuy", &Popup_BuyEnergy::OnClick_AdsBuy);
}

void Popup_BuyEnergy::Serialize(engine::Archive& ar) {
    engine::Field(ar, "lbGemValue", lbGemValue);
    engine::Field(ar, "lbAdsValue", lbAdsValue);
    engine::Field(ar, "lbGemPrice", lbGemPrice);
    engine::Field(ar, "lbGemCount", lbGemCount);
    engine::Field(ar, "lbAdsCount", lbAdsCount);
    engine::Field(ar, "btnGem", btnGem);
    engine::Field(ar, "btnAds", btnAds);
}

void Popup_BuyEnergy::ShowPopup_BuyEnergy() {
    const int gemValue = TableManager::GetDefineValueInt(Table_Define::energy_get_gem_value);
    const int gemPrice = TableManager::GetDefineValueInt(Table_Define::energy_get_gem_price);
    const int adsValue = TableManager::GetDefineValueInt(Table_Define::energy_get_ads_value);
    if (lbGemValue) lbGemValue->SetText("x " + std::to_string(gemValue));
    if (lbGemPrice) lbGemPrice->SetText("x" + std::to_string(gemPrice));
    if (lbAdsValue) lbAdsValue->SetText("x " + std::to_string(adsValue));
    UserData& user = UserData::Instance();
    // Both numbers are uses left, lowered by one per purchase, so a button goes dead at zero.
    const int gemLeft = user.ShopData().GetEnergyBuy_Gem();
    const int adsLeft = user.ShopData().GetEnergyBuy_Ads();
    const std::string& format = LocalizationManager::Instance().GetLocal("str_energy_buy_count");
    if (lbGemCount) lbGemCount->SetText(Format::Apply(format, gemLeft));
    if (lbAdsCount) lbAdsCount->SetText(Format::Apply(format, adsLeft));
    if (btnGem) btnGem->SetInteractable(gemLeft > 0);
    if (btnAds) {
        btnAds->SetInteractable(adsLeft > 0);
        engine::GameObject* group = btnAds->gameObject()->GetChild(0);
        if (group) {
            // With ads removed the icon is hidden, and its group moves from x 26 to x 0 to make up
            // for the gap.
            const bool removed = user.IsRemoveAds();
            group->transform().SetLocalPosition({removed ? 0.0f : 26.0f, 3.0f, 0.0f});
            if (engine::GameObject* icon = group->GetChild(0)) icon->SetActive(!removed);
        }
    }
}

void Popup_BuyEnergy::GrantEnergy(int amount) {
    // The energy is in the profile before any icon flies. The flight is decoration, so a missing
    // effect manager or top bar costs the player nothing.
    UserData::Instance().SetReward(E_REWARD::GOODS, static_cast<int>(E_GOODS::ENERGY), amount, 1);
    EffectManager* effects = EffectManager::Instance();
    TopBarTarget* bar = TopBarTarget::Installed();
    if (effects && bar)
        effects->StartMoveIcon(E_GOODS::ENERGY, {0, 0}, bar->GetGoodsIconPos(E_GOODS::ENERGY), kFlyIcons, [] {
            // Looked up again on landing, because the bar found at the start may be gone by then.
            if (TopBarTarget* landed = TopBarTarget::Installed()) landed->RedrawGoods();
        });
}

void Popup_BuyEnergy::OnClick_GemBuy() {
    if (isClosing() || adPending_) return;
    if (SoundManager* s = SoundManager::Instance()) s->PlaySFXSound("sfx_block", 0.6f, false, 0);
    UserData& user = UserData::Instance();
    // The button state dates from when the popup was filled, so the count is read again before
    // anything is spent.
    if (user.ShopData().GetEnergyBuy_Gem() <= 0) return;
    const int price = TableManager::GetDefineValueInt(Table_Define::energy_get_gem_price);
    // This test comes before the first write, so a short wallet leaves count and gems as they
    // were. Outside the lobby the popup simply closes.
    if (user.GetGoods(E_GOODS::GEM) < price) {
        hidePopup();
        if (Lobby* lobby = Lobby::Find()) {
            if (lobby->bottomUI) lobby->bottomUI->OnClick_Menu(static_cast<int>(BottomUI::E_MENU::SHOP));
            if (lobby->lobby_shop) lobby->lobby_shop->SetFocus(Lobby_ShopInfo::E_SHOP_FOCUS::GEM);
        }
        return;
    }
    // Count, price and energy are written in this one call.
    user.ShopData().AddEnergyBuy_Gem(-1, true);
    user.AddGoods(E_GOODS::GEM, -price, true);
    GrantEnergy(TableManager::GetDefineValueInt(Table_Define::energy_get_gem_value));
    hidePopup();
    Orvel_Log::LogEvent(Orvel_Log::key_buy_energy,
                        std::pair<std::string, std::string>("idx", std::to_string(user.GetLevel())));
}

void Popup_BuyEnergy::OnClick_AdsBuy() {
    if (isClosing() || adPending_) return;
    if (UserData::Instance().ShopData().GetEnergyBuy_Ads() <= 0) return;
    Orvel_Ads* ads = Orvel_Ads::Instance();
    // Leaving before the touch block goes up means there is nothing to undo when no ad service
    // exists.
    if (!ads) return;
    PopupManager* pm = PopupManager::Instance();
    // The block and the flag are set before the request, so a callback that ran inside the call
    // would still find them set and clear them.
    if (pm) pm->ShowTouchBlock(true);
    adPending_ = true;
    // The callback can outlive the popup. The Ref lets it notice that, where a captured this would
    // dangle.
    engine::Ref<Popup_BuyEnergy> self(this);
    ads->ShowRewardedAd([self](Result result) {
        // Lifted first and for every result, even when the popup is gone; an early return above it
        // would leave the screen blocked.
        if (PopupManager* m = PopupManager::GetInstanceOrigin()) m->ShowTouchBlock(false);
        Popup_BuyEnergy* p = self.Get();
        if (p) p->adPending_ = false;
        if (!p || p->isClosing() || result != Result::Success) return;
        UserData& user = UserData::Instance();
        // Time has passed since the click, so the count is checked once more before it is lowered.
        if (user.ShopData().GetEnergyBuy_Ads() <= 0) return;
        user.ShopData().AddEnergyBuy_Ads(-1, true);
        p->GrantEnergy(TableManager::GetDefineValueInt(Table_Define::energy_get_ads_value));
        Orvel_Log::LogEvent(Orvel_Log::key_buy_energy_ads,
                            std::pair<std::string, std::string>("idx", std::to_string(user.GetLevel())));
        p->hidePopup();
    });
}
