/*
 * Grants double battle speed through one of three paths: a free tap, a successful rewarded ad, or
 * the removal of ads while the offer is open. The first two go through GrantBoost, while Update
 * leaves the switch to the HUD's speed button. All of them set granted_, so whichever comes first
 * shuts out the others.
 */
#include "battle/popups/Popup_SpeedAds.h"

#include <string>
#include <utility>

#include "battle/BattleTypes.h"
#include "battle/GameScene.h"
#include "battle/hud/IngameUI.h"
#include "core/PopupManager.h"
#include "core/SoundManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "profile/UserData.h"
#include "services/Orvel_Ads.h"
#include "services/Orvel_Log.h"

void RegisterPopup_SpeedAds() {
    engine::TypeRegistry::Register<Popup_SpeedAds>("Popup_SpeedAds")
        .Method("OnClick_ADS", &Popup_SpeedAds::OnClick_ADS);
}

void Popup_SpeedAds::ShowPopup_SpeedAds(bool isFree) {
    isAdsFree = isFree;
    if (spBtnIcon) spBtnIcon->gameObject()->SetActive(!isFree);
    if (lbBtn) lbBtn->gameObject()->SetActive(isFree);
}

namespace {
// Null when there is no game scene or it has no HUD; callers have to check.
IngameUI* Hud() {
    GameScene* game = GameScene::Instance();
    return game ? game->ingameUI.Get() : nullptr;
}
}  // namespace

void Popup_SpeedAds::GrantBoost() {
    granted_ = true;
    IngameUI* hud = Hud();
    if (hud) {
        // The HUD is preferred for the change of speed; the engine's time scale is set directly
        // just when there is no HUD.
        hud->SetTimeScale(2);
        if (hud->spSpeedAds) hud->spSpeedAds->gameObject()->SetActive(false);
    } else {
        engine::Time::SetTimeScale(2);
    }
    UserData::Instance().SetBoosterAds(true);
}

void Popup_SpeedAds::Update() {
    if (granted_ || isClosing() || !UserData::Instance().IsRemoveAds()) return;
    // Set before closing, so an ad answer that arrives later finds the offer settled and does not
    // grant the boost again.
    granted_ = true;
    IngameUI* hud = Hud();
    if (hud && hud->spSpeedAds) hud->spSpeedAds->gameObject()->SetActive(false);
    hidePopup();
    // With ads removed the HUD's speed button switches to x2 itself.
    if (hud) hud->OnClick_Speed();
}

void Popup_SpeedAds::OnClick_ADS() {
    SoundManager::Instance()->PlaySFXSound("sfx_block", 0.6f, false, 0);
    if (granted_ || isClosing()) return;
    // The free offer is settled at once, without the ad service, the touch block or a log entry.
    if (isAdsFree) {
        GrantBoost();
        hidePopup();
        return;
    }
    Orvel_Ads* ads = Orvel_Ads::Instance();
    if (!ads) return;
    PopupManager::Instance()->ShowTouchBlock(true);
    // The answer may come after the popup is destroyed, so the callback holds a Ref and looks the
    // popup up again instead of keeping `this`.
    engine::Ref<Popup_SpeedAds> self(this);
    ads->ShowRewardedAd([self](Result result) {
        // Unblocks touches whatever the result, before the checks that may return early.
        if (PopupManager* pm = PopupManager::GetInstanceOrigin()) pm->ShowTouchBlock(false);
        Popup_SpeedAds* p = self.Get();
        if (!p || p->isClosing() || p->granted_ || result != Result::Success) return;
        p->GrantBoost();
        Orvel_Log::LogEvent(Orvel_Log::key_speed_ads,
                            std::pair<std::string, std::string>(
                                "idx", std::to_string(UserData::Instance().StageData().GetChapter())));
        p->hidePopup();
    });
}

void Popup_SpeedAds::Serialize(engine::Archive& ar) {
    engine::Field(ar, "btnSpeed", btnSpeed);
    engine::Field(ar, "spBtnIcon", spBtnIcon);
    engine::Field(ar, "lbBtn", lbBtn);
}
