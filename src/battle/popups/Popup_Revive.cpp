/*
 * Offers a revive with a displayed countdown and ends in one of two ways: a successful ad runs the
 * stored callback, while giving up opens the failed popup. The ad's answer arrives later through a
 * callback, so adPending_ covers the wait and done_ marks that the outcome is settled. Both
 * buttons check these flags, which keeps the two endings from both happening.
 */
#include "battle/popups/Popup_Revive.h"

#include <algorithm>
#include <string>
#include <utility>

#include "battle/BattleTypes.h"
#include "core/PopupManager.h"
#include "core/SoundManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "battle/popups/BattlePopups.h"
#include "battle/popups/Popup_Failed.h"
#include "profile/UserData.h"
#include "services/Orvel_Ads.h"
#include "services/Orvel_Log.h"

void RegisterPopup_Revive() {
    engine::TypeRegistry::Register<Popup_Revive>("Popup_Revive")
        .Method("OnClick_ADS", &Popup_Revive::OnClick_ADS)
        .Method("OnClick_Close", &Popup_Revive::OnClick_Close);
}

void Popup_Revive::ShowPopup_Revive(std::function<void()> cb) {
    SetDontBackButton(true);
    reviveCB = std::move(cb);
    count = 10;
    timer = 0;
    RedrawCount();
    const bool removeAds = UserData::Instance().IsRemoveAds();
    if (spAds) spAds->gameObject()->SetActive(!removeAds);
    if (lbAds) lbAds->gameObject()->SetActive(removeAds);
}

void Popup_Revive::RedrawCount() {
    if (lbCount) lbCount->SetText(std::to_string(count));
}

void Popup_Revive::Update() {
    timer += engine::Time::deltaTime();
    if (timer < 1.0f) return;
    count = std::max(0, count - 1);
    // The part above one second is dropped: with frames of 0.3 s a tick comes on the fourth frame,
    // at 1.2 s. At 0 the count stays there and the offer remains open.
    timer = 0;
    RedrawCount();
}

void Popup_Revive::OnClick_ADS() {
    if (isShowAds || adPending_ || done_) return;
    SoundManager::Instance()->PlaySFXSound("sfx_block", 0.6f, false, 0);
    Orvel_Ads* ads = Orvel_Ads::Instance();
    if (!ads) return;
    adPending_ = true;
    PopupManager::Instance()->ShowTouchBlock(true);
    engine::Ref<Popup_Revive> self(this);
    ads->ShowRewardedAd([self](Result result) {
        // Released before any check, because the screen must become usable again even if the popup
        // is gone or the ad failed.
        if (PopupManager* pm = PopupManager::GetInstanceOrigin()) pm->ShowTouchBlock(false);
        Popup_Revive* p = self.Get();
        if (!p || p->isClosing() || p->done_) return;
        // Cleared before the result is checked, so after a failed ad the player can try again or
        // give up.
        p->adPending_ = false;
        if (result != Result::Success) return;
        p->done_ = true;
        if (!UserData::Instance().IsRemoveAds())
            Orvel_Log::LogEvent("ads_revive",
                                std::pair<std::string, std::string>(
                                    "idx", std::to_string(UserData::Instance().StageData().GetChapter())));
        p->isShowAds = true;
        // Moved to a local so the revive runs once; isShowAds stays set around the call and blocks
        // another ad request from inside it.
        auto cb = std::move(p->reviveCB);
        if (cb) cb();
        p->isShowAds = false;
        p->hidePopup();
    });
}

void Popup_Revive::OnClick_Close() {
    SoundManager::Instance()->PlaySFXSound("sfx_block", 0.6f, false, 0);
    if (done_ || adPending_) return;
    done_ = true;
    // Opened before this popup hides, so there is no moment without a popup.
    BattlePopups::ShowFailed();
    hidePopup();
}

void Popup_Revive::Serialize(engine::Archive& ar) {
    engine::Field(ar, "lbCount", lbCount);
    engine::Field(ar, "lbAds", lbAds);
    engine::Field(ar, "spAds", spAds);
    engine::Field(ar, "btnAds", btnAds);
}
