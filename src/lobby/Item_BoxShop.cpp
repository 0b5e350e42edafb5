/*
 * Draws one box offer and opens it for keys, gems or a rewarded ad. SetInfo stores the shop row
 * and fills the card from it, and Update then redraws only the countdown once a second.
 * OnClick_Buy settles the price before calling Open, while OnClick_Ads reaches Open through
 * GrantFreeBox after the ad has succeeded. Open draws the items, shows them and redraws, so
 * payment and counters must be settled before it is called.
 */
#include "lobby/Item_BoxShop.h"

#include <string>
#include <utility>

#include "core/Format.h"
#include "core/GameResources.h"
#include "core/GameUtil.h"
#include "core/LocalizationManager.h"
#include "core/PopupManager.h"
#include "core/SoundManager.h"
#include "data/TableManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "lobby/Group_Box.h"
#include "lobby/LobbyPopups.h"
#include "lobby/LobbyTypes.h"
#include "lobby/Lobby_ShopInfo.h"
#include "profile/GameManager.h"
#include "profile/UserData.h"
#include "services/Orvel_Ads.h"
#include "services/Orvel_Log.h"

void RegisterItem_BoxShop() {
    engine::TypeRegistry::Register<Item_BoxShop>("Item_BoxShop")
        .Method("OnClick_Info", &Item_BoxShop::OnClick_Info)
        .Method("OnClick_Buy", &Item_BoxShop::OnClick_Buy)
        .Method("OnClick_Ads", &Item_BoxShop::OnClick_Ads);
}

namespace {

// The button row moves left while the free button sits beside the buy button.
constexpr float kLayoutShiftX = -17.0f;

const std::string& Local(std::string_view key) {
    return LocalizationManager::Instance().GetLocal(key);
}

void PlayBlock() {
    if (SoundManager* sm = SoundManager::Instance()) sm->PlaySFXSound("sfx_block", 0.6f);
}

// Only the silver box takes silver keys; the single and the ten gold offers draw on the same gold
// keys.
E_GOODS KeyOf(int shopIdx) {
    return shopIdx == Item_BoxShop::kSilverBox ? E_GOODS::SILVER_KEY : E_GOODS::GOLD_KEY;
}

void SetActive(engine::GameObject* o, bool on) {
    if (o) o->SetActive(on);
}

// The free-button holder: the free button's parent.
engine::GameObject* AdsHolder(const engine::Ref<engine::Button>& btn) {
    return btn ? btn->gameObject()->parent() : nullptr;
}

}  // namespace

void Item_BoxShop::Serialize(engine::Archive& ar) {
    engine::Field(ar, "lbTitle", lbTitle);
    engine::Field(ar, "lbDesc", lbDesc);
    engine::Field(ar, "lbDesc2", lbDesc2);
    engine::Field(ar, "lbTimer", lbTimer);
    engine::Field(ar, "lbAds", lbAds);
    engine::Field(ar, "spIcon", spIcon);
    engine::Field(ar, "spKeyIcon", spKeyIcon);
    engine::Field(ar, "spAdsIcon", spAdsIcon);
    engine::Field(ar, "btn_Ads", btn_Ads);
    engine::Field(ar, "btn_Buy", btn_Buy);
    engine::Field(ar, "objItemPrice", objItemPrice);
    engine::Field(ar, "objGemPrice", objGemPrice);
    engine::Field(ar, "objLayout", objLayout);
    engine::Field(ar, "lbItemPrice", lbItemPrice);
    engine::Field(ar, "lbGemPrice", lbGemPrice);
}

void Item_BoxShop::SetGroup(Group_Box* group) {
    group_ = group;
}

// The result is the price in keys and also the number of boxes counted toward the achievement.
int Item_BoxShop::NeedKeys(int shopIdx) {
    return shopIdx == kGoldBox10 ? 10 : 1;
}

void Item_BoxShop::SetInfo(const TableInfo::ShopInfo* info) {
    // Null is stored as well: the click handlers and the timer then do nothing, while the labels
    // keep their last content.
    shopInfo = info;
    if (!info) return;
    const int idx = info->GetIdx();
    if (lbTitle) lbTitle->SetText(info->GetName());
    if (lbGemPrice) lbGemPrice->SetText("x " + std::to_string(info->GetPriceValue()));
    if (spKeyIcon) spKeyIcon->SetSprite(GameResources::GetUISprite(GameManager::GetGoodsIcon(KeyOf(idx))));
    RedrawItemCount();

    engine::GameObject* holder = AdsHolder(btn_Ads);
    UserShopData& shop = UserData::Instance().ShopData();
    if (idx == kSilverBox || idx == kGoldBox) {
        // Shop rows and free-box numbers are separate numberings; this maps the silver row to
        // kBoxAds1 and the single gold row to kBoxAds2.
        const bool free = shop.IsBoxAds(idx == kSilverBox ? UserShopData::kBoxAds1 : UserShopData::kBoxAds2);
        SetActive(holder, free);
        if (idx == kGoldBox && lbDesc2)
            lbDesc2->SetText(Format::Apply(Local("str_box_desc_3"), shop.GetBoxEliteCount()));
        if (objLayout) {
            const engine::Vec3 p = objLayout->transform().localPosition();
            // The x position is set outright and not shifted from its present value, so repeated
            // calls do not push the row further left.
            objLayout->transform().SetLocalPosition({free ? kLayoutShiftX : 0.0f, p.y, p.z});
        }
        // The holder was switched above, but the button has an active flag of its own, which is
        // checked here.
        if (free && btn_Ads && btn_Ads->gameObject()->activeSelf()) {
            // With ads removed the free box is granted at once: the button shows its text, not the ad mark.
            const bool removeAds = UserData::Instance().IsRemoveAds();
            if (lbAds) lbAds->gameObject()->SetActive(removeAds);
            if (spAdsIcon) spAdsIcon->gameObject()->SetActive(!removeAds);
        }
    } else {
        SetActive(holder, false);
    }
    // The native size is that of the current sprite, so this has to follow the SetSprite call
    // above.
    if (spKeyIcon) spKeyIcon->SetNativeSize();
    RedrawTimer();
}

void Item_BoxShop::RedrawItemCount() {
    if (!shopInfo) return;
    const int idx = shopInfo->GetIdx();
    const int need = NeedKeys(idx);
    const int64_t keys = UserData::Instance().GetGoods(KeyOf(idx));
    // OnClick_Buy makes the same comparison, so the price shown is the one charged. With 7 gold
    // keys the ten-box offer shows its gem price, and with 10 it shows the keys.
    const bool byKey = keys >= need;
    SetActive(objItemPrice.Get(), byKey);
    SetActive(objGemPrice.Get(), !byKey);
    if (lbItemPrice) lbItemPrice->SetText(std::to_string(keys) + (need == 10 ? " / 10" : " / 1"));
}

void Item_BoxShop::RedrawTimer() {
    engine::Text* label = lbTimer.Get();
    if (!label || !shopInfo) return;
    const int idx = shopInfo->GetIdx();
    // Only the silver and the single gold box have a free-box cool-down to show.
    if (idx != kSilverBox && idx != kGoldBox) {
        label->gameObject()->SetActive(false);
        return;
    }
    const int box = idx == kSilverBox ? UserShopData::kBoxAds1 : UserShopData::kBoxAds2;
    const UserShopData& shop = UserData::Instance().ShopData();
    // A free box that is ready has no time left to count, so the label hides.
    if (shop.IsBoxAds(box)) {
        label->gameObject()->SetActive(false);
        return;
    }
    label->gameObject()->SetActive(true);
    label->SetText(
        Format::Apply(Local("str_shop_box_freetime"), GameUtil::ConvertRemainTime(shop.GetRemainTime(box))));
}

void Item_BoxShop::Update() {
    if (!shopInfo) return;
    timer += engine::Time::deltaTime();
    if (timer >= 1.0f) {
        // The fraction beyond one second is kept for the next tick.
        timer -= 1.0f;
        RedrawTimer();
    }
}

void Item_BoxShop::OnClick_Info() {
    PlayBlock();
    if (shopInfo) LobbyPopups::Get().ShowPopup_RatioInfo(shopInfo->GetRewardData().GetIdx());
}

void Item_BoxShop::OnClick_Buy() {
    PlayBlock();
    if (!shopInfo) return;
    const TableInfo::ShopInfo& row = *shopInfo;
    const int idx = row.GetIdx();
    const int need = NeedKeys(idx);
    const E_GOODS key = KeyOf(idx);
    UserData& user = UserData::Instance();
    // Keys go first whenever they cover the offer; gems only make up for missing keys.
    if (user.GetGoods(key) >= need) {
        user.AddGoods(key, -need);
    } else if (!Lobby_ShopInfo::PayGems(row)) {
        // Nothing has been counted yet, so a refused payment leaves the achievement and the elite
        // countdown as they were.
        return;
    }
    // `need` stands for the number of boxes here, whichever way they were paid: the ten-box offer
    // adds 10 even when bought with gems.
    user.AchieveData().AddAchieveValue(idx == kSilverBox ? E_ACHIEVE::BOX_OPEN_NORMAL : E_ACHIEVE::BOX_OPEN_EPIC,
                                       need, true);
    // The ten-box offer carries one elite item of its own and leaves the countdown alone. The
    // single gold box asks the countdown, which moves with that call, and the silver box passes 0.
    int elite = idx == kGoldBox10 ? 1 : 0;
    if (idx == kGoldBox) elite += user.ShopData().TakeBoxElite();
    Open(row.GetRewardData().GetIdx(), row.GetRewardData().GetValueInt(), elite);
}

void Item_BoxShop::OnClick_Ads() {
    PlayBlock();
    if (!shopInfo) return;
    // The box number comes from the row's reward here, while SetInfo and RedrawTimer derive it
    // from the shop row. The table has to keep the two equal, or the button and the claim would
    // look at different cool-downs.
    const int box = shopInfo->GetRewardData().GetIdx();
    if (!UserData::Instance().ShopData().IsBoxAds(box)) return;
    Orvel_Ads* ads = Orvel_Ads::Instance();
    // This check stands before the touch block, because without an ad there is no callback to lift
    // it.
    if (!ads) return;
    if (PopupManager* pm = PopupManager::Instance()) pm->ShowTouchBlock(true);
    // The card can be destroyed while the ad runs. The callback therefore holds a Ref, which it
    // can test, and not a bare `this`.
    engine::Ref<Item_BoxShop> self(this);
    ads->ShowRewardedAd([self](Result result) {
        // The block is lifted before the result and the card are checked, so a failed ad or a
        // vanished card does not leave input blocked.
        if (PopupManager* pm = PopupManager::GetInstanceOrigin()) pm->ShowTouchBlock(false);
        Item_BoxShop* card = self.Get();
        if (!card || result != Result::Success) return;
        card->GrantFreeBox();
    });
}

void Item_BoxShop::GrantFreeBox() {
    if (!shopInfo) return;
    const int idx = shopInfo->GetIdx();
    const int box = shopInfo->GetRewardData().GetIdx();
    UserData& user = UserData::Instance();
    // The card may have been drawn for a box that was claimed meanwhile: one free box per cool-down.
    if (!user.ShopData().IsBoxAds(box)) return;
    // The cool-down starts before Open, whose closing redraw then shows the free box as taken.
    user.ShopData().SetBoxAds(box);
    const bool silver = idx == kSilverBox;
    user.AchieveData().AddAchieveValue(silver ? E_ACHIEVE::BOX_OPEN_NORMAL : E_ACHIEVE::BOX_OPEN_EPIC, 1, true);
    // A free box neither counts toward nor uses the elite countdown.
    Open(box, shopInfo->GetRewardData().GetValueInt(), 0);
    // As the "idx" parameter the event carries the player's level; the box is told apart by the
    // event key.
    Orvel_Log::LogEvent(silver ? Orvel_Log::key_ads_openbox_1 : Orvel_Log::key_ads_openbox_2,
                        std::pair<std::string, std::string>("idx", std::to_string(user.GetLevel())));
}

void Item_BoxShop::Open(int boxIdx, int count, int elite) {
    // The last argument is 0 because these boxes ask for no guaranteed S-grade item.
    const std::vector<RewardData> items = Lobby_ShopInfo::DrawEquips(boxIdx, count, elite, 0);
    // The popup is given the shop row's number, while the draw above used the reward's box number.
    LobbyPopups::Get().ShowPopup_BoxOpen(shopInfo->GetIdx(), items);
    Redraw();
}

void Item_BoxShop::Redraw() {
    // A purchase changes the key count, which the two gold offers share, so the whole group is
    // redrawn when there is one. A card without a group redraws only itself.
    if (Group_Box* group = group_.Get()) group->SetInfo();
    else SetInfo(shopInfo);
}
