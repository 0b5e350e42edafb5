/*
 * Offers a fixed quick reward through two separate claims, one paid with energy and one with an
 * ad. ShowPopup_Offline_Quick sets up the buttons from the profile, and both claims end in
 * SetReward, which draws from the same ForQuick amounts as the preview. The energy claim completes
 * within its click; the ad claim completes in a callback, and adPending_ holds off both buttons
 * until then.
 */
#include "popups/Popup_Offline_Quick.h"

#include <string>
#include <utility>

#include "core/Format.h"
#include "core/LocalizationManager.h"
#include "core/PopupManager.h"
#include "core/SoundManager.h"
#include "data/TableManager.h"
#include "engine/core/GameObject.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "popups/OfflineRewards.h"
#include "popups/Popup_BuyEnergy.h"
#include "popups/PopupsTypes.h"
#include "profile/Item_Reward.h"
#include "profile/UserData.h"
#include "services/Orvel_Ads.h"
#include "services/Orvel_Log.h"

namespace {

void PlayBlock() {
    if (SoundManager* s = SoundManager::Instance()) s->PlaySFXSound("sfx_block", 0.6f, false, 0);
}

void Show(engine::GameObject* o, bool on) {
    if (o) o->SetActive(on);
}

// Both claim events carry the player's level under the key "idx".
std::pair<std::string, std::string> LevelParam() {
    return {"idx", std::to_string(UserData::Instance().GetLevel())};
}

}  // namespace

void RegisterPopup_Offline_Quick() {
    engine::TypeRegistry::Register<Popup_Offline_Quick>("Popup_Offline_Quick")
        .Method("OnClick_Get", &Popup_Offline_Quick::OnClick_Get)
        .Method("OnClick_Ads", &Popup_Offline_Quick::OnClick_Ads);
}

void Popup_Offline_Quick::Serialize(engine::Archive& ar) {
    engine::Field(ar, "lbEnergy", lbEnergy);
    engine::Field(ar, "lbCount", lbCount);
    engine::Field(ar, "lbLock", lbLock);
    engine::Field(ar, "scroll", scroll);
    engine::Field(ar, "btnGet", btnGet);
    engine::Field(ar, "btnAds", btnAds);
    engine::Field(ar, "listItem", listItem);
}

void Popup_Offline_Quick::ShowPopup_Offline_Quick() {
    UserData& user = UserData::Instance();
    const int left = user.GetOfflineFastRemainCount();
    if (lbCount)
        lbCount->SetText(Format::Apply(LocalizationManager::Instance().GetLocal("str_popup_offline_quick_cnt"), left));
    // Only the remaining count disables the button. A lack of energy just turns the price red,
    // because the tap must still work to open the energy purchase.
    if (btnGet) btnGet->SetInteractable(left > 0);
    const int cost = TableManager::GetDefineValueInt(Table_Define::quick_offline_energy_value);
    if (lbEnergy) {
        lbEnergy->SetText("x " + std::to_string(cost));
        lbEnergy->color = user.GetGoods(E_GOODS::ENERGY) < cost ? engine::Color::Red() : engine::Color::White();
    }
    engine::GameObject* getObject = btnGet ? btnGet->gameObject() : nullptr;
    engine::GameObject* adsObject = btnAds ? btnAds->gameObject() : nullptr;
    // Below the opening chapter both buttons give way to the lock text, and the early return keeps
    // the code below from showing them again.
    if (user.GetMaxChapter() < TableManager::GetDefineValueInt(Table_Define::quick_offline_open_chapter)) {
        Show(adsObject, false);
        Show(getObject, false);
        Show(lbLock ? lbLock->gameObject() : nullptr, true);
        RedrawRewardData();
        return;
    }
    Show(adsObject, !user.IsOfflineFastAds());
    Show(getObject, true);
    Show(lbLock ? lbLock->gameObject() : nullptr, false);
    // Relies on the prefab's child order: the button's first child is the content, and the
    // content's first child is the mark. With ads removed the mark is hidden and the content moves
    // from x 37 to 0.
    if (engine::GameObject* content = adsObject ? adsObject->GetChild(0) : nullptr) {
        const bool removed = user.IsRemoveAds();
        content->transform().SetLocalPosition({removed ? 0.0f : 37.0f, 7.0f, 0.0f});
        if (engine::GameObject* mark = content->GetChild(0)) mark->SetActive(!removed);
    }
    RedrawRewardData();
}

void Popup_Offline_Quick::RedrawRewardData() {
    OfflineRewards::Preview(listItem, OfflineRewards::Current().ForQuick());
}

// Needs no popup, so the ad callback can still grant after the popup is gone.
void Popup_Offline_Quick::SetReward() {
    const OfflineRewards rates = OfflineRewards::Current();
    OfflineRewards::Grant(rates.Draw(rates.ForQuick()));
}

void Popup_Offline_Quick::OnClick_Get() {
    // An energy claim closes the popup, so it is refused while an ad is out.
    if (isClosing() || adPending_) return;
    UserData& user = UserData::Instance();
    if (user.GetOfflineFastRemainCount() <= 0) return;
    PlayBlock();
    const int cost = TableManager::GetDefineValueInt(Table_Define::quick_offline_energy_value);
    // Checked before anything is staged, so a shortage leaves energy and count as they were.
    if (user.GetGoods(E_GOODS::ENERGY) < cost) {
        if (PopupManager* pm = PopupManager::Instance()) pm->ShowPopup_BuyEnergy();
        return;
    }
    // Price, count and rewards are staged in this one call: they commit together.
    user.AddGoods(E_GOODS::ENERGY, -cost, true);
    // Uses up one of the claims that GetOfflineFastRemainCount reports.
    user.AddOfflineFastCount(1);
    SetReward();
    Orvel_Log::LogEvent(Orvel_Log::key_offline_quick, LevelParam());
    hidePopup();
}

void Popup_Offline_Quick::OnClick_Ads() {
    if (isClosing() || adPending_) return;
    if (UserData::Instance().IsOfflineFastAds()) return;
    Orvel_Ads* ads = Orvel_Ads::Instance();
    if (!ads) return;
    PlayBlock();
    if (PopupManager* pm = PopupManager::Instance()) pm->ShowTouchBlock(true);
    // Set before the ad is requested: if the answer came within that call, setting it afterwards
    // would leave it true and block both buttons.
    adPending_ = true;
    // The popup may be gone when the ad ends, so the callback goes through this reference and
    // tests it instead of using this.
    engine::Ref<Popup_Offline_Quick> self(this);
    ads->ShowRewardedAd([self](Result result) {
        // Lifted first and for every result, so a failed ad does not leave the screen blocked.
        if (PopupManager* pm = PopupManager::GetInstanceOrigin()) pm->ShowTouchBlock(false);
        Popup_Offline_Quick* popup = self.Get();
        // Cleared on failure too, so the player can try again.
        if (popup) popup->adPending_ = false;
        UserData& user = UserData::Instance();
        // Today's ad claim pays once, whatever else answers.
        if (result != Result::Success || user.IsOfflineFastAds()) return;
        // Marks the ad claim as used before granting, so a repeated answer stops at the check
        // above.
        user.SetOfflineFastAds(true);
        SetReward();
        Orvel_Log::LogEvent(Orvel_Log::key_offline_quick_ads, LevelParam());
        if (popup && !popup->isClosing()) popup->hidePopup();
    });
}
