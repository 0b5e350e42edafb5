/*
 * Shows the accrued offline time with its worth and pays it out on a claim. Update drives two
 * redraws: RedrawTime each second for the clock and claim button, RedrawRewardData each minute for
 * rates and preview. OnClick_Get reads the time again, grants, restarts the accrual and then runs
 * both redraws itself.
 */
#include "popups/Popup_Offline.h"

#include <string>

#include "core/Format.h"
#include "core/GameUtil.h"
#include "core/LocalizationManager.h"
#include "core/PopupManager.h"
#include "core/SoundManager.h"
#include "data/TableManager.h"
#include "engine/core/Time.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "popups/OfflineRewards.h"
#include "popups/Popup_Offline_Quick.h"
#include "popups/PopupsTypes.h"
#include "profile/Item_Reward.h"
#include "profile/UserData.h"

namespace {

void PlayBlock() {
    if (SoundManager* s = SoundManager::Instance()) s->PlaySFXSound("sfx_block", 0.6f, false, 0);
}

}  // namespace

void RegisterPopup_Offline() {
    engine::TypeRegistry::Register<Popup_Offline>("Popup_Offline")
        .Method("OnClick_Get", &Popup_Offline::OnClick_Get)
        .Method("OnClick_FastGet", &Popup_Offline::OnClick_FastGet);
}

void Popup_Offline::Serialize(engine::Archive& ar) {
    engine::Field(ar, "lbTime", lbTime);
    engine::Field(ar, "lbCoin", lbCoin);
    engine::Field(ar, "lbExp", lbExp);
    engine::Field(ar, "lbMaxTimer", lbMaxTimer);
    engine::Field(ar, "scroll", scroll);
    engine::Field(ar, "btnGet", btnGet);
    engine::Field(ar, "lbGetTimer", lbGetTimer);
    engine::Field(ar, "btnFast", btnFast);
    engine::Field(ar, "listItem", listItem);
}

void Popup_Offline::ShowPopup_Offline() {
    // The define is in seconds and the division drops part hours: 9000 shows as 2.
    const int hours = TableManager::GetDefineValueInt(Table_Define::offline_max_time) / 3600;
    if (lbMaxTimer)
        lbMaxTimer->SetText(Format::Apply(LocalizationManager::Instance().GetLocal("str_popup_offline_desc3"), hours));
    RedrawTime();
    RedrawRewardData();
}

void Popup_Offline::Update() {
    timer += engine::Time::deltaTime();
    if (timer < 1.0f) return;
    // Subtracting keeps the remainder, so ticks do not drift: a timer at 1.3 goes on from 0.3.
    timer -= 1.0f;
    RedrawTime();
    // Counts ticks rather than frame time, so the preview is redrawn on every sixtieth tick.
    refreshTimer += 1.0f;
    if (refreshTimer >= 60.0f) {
        refreshTimer = 0;
        RedrawRewardData();
    }
}

void Popup_Offline::RedrawTime() {
    const int s = UserData::Instance().GetOffline_Time();
    const bool ready = s >= OfflineRewards::kBlockSeconds;
    if (lbTime)
        lbTime->SetText(LocalizationManager::Instance().GetLocal("str_popup_offline_desc2") +
                        GameUtil::ConvertTimeToSymbol(s, true, true));
    if (btnGet) {
        // Read before the button is updated, so the tick that opens the claim still sees it
        // closed. While it is closed and the quick button is usable, the preview is redrawn on
        // each tick.
        const bool was = btnGet->interactable();
        btnGet->SetInteractable(ready);
        // The preview shows in the same second the claim opens.
        if (!was && btnFast && btnFast->interactable()) RedrawRewardData();
    }
    // Until the claim opens the label counts down: at 450 seconds of a ten-minute block it shows
    // 150 left.
    if (lbGetTimer)
        lbGetTimer->SetText(ready ? LocalizationManager::Instance().GetLocal("str_get")
                                  : GameUtil::ConvertTimeToSymbol(OfflineRewards::kBlockSeconds - s, true, true));
}

void Popup_Offline::RedrawRewardData() {
    const OfflineRewards rates = OfflineRewards::Current();
    // The cast comes before the multiplication, so the product is 64-bit: 40000000 a minute gives
    // 2400000000, more than a 32-bit int holds.
    if (lbCoin) lbCoin->SetText(std::to_string(static_cast<int64_t>(rates.CoinPerMinute()) * 60) + "/h");
    if (lbExp) lbExp->SetText(std::to_string(static_cast<int64_t>(rates.ExpPerMinute()) * 60) + "/h");
    OfflineRewards::Preview(listItem, rates.ForSeconds(UserData::Instance().GetOffline_Time()));
}

void Popup_Offline::OnClick_Get() {
    if (isClosing()) return;
    UserData& user = UserData::Instance();
    const int s = user.GetOffline_Time();
    // The button state can be up to a tick old, so the time itself decides.
    if (s < OfflineRewards::kBlockSeconds) return;
    PlayBlock();
    const OfflineRewards rates = OfflineRewards::Current();
    // Without the chapter's rates the time is kept for when they are back.
    if (!rates.HasChapter()) return;
    // The grant and the new start are staged in this one call: they commit together.
    OfflineRewards::Grant(rates.Draw(rates.ForSeconds(s)));
    // Comes after the grant, which is worked out from the time read above.
    user.SetOfflineTime();
    // Closes the button at once instead of on the next tick. The button was open until now, so
    // RedrawTime does not refresh the preview and the next call must.
    RedrawTime();
    RedrawRewardData();
}

void Popup_Offline::OnClick_FastGet() {
    if (isClosing()) return;
    PlayBlock();
    if (PopupManager* pm = PopupManager::Instance()) pm->ShowPopup_OfflineQuick();
}
