/*
 * Runs a day tab that compares its day number with the event's login count, both to show the lock
 * and to decide what a tap does. SetInfo supplies the day and the callback; the owner then sets
 * colour and alarm separately, and OnClick_Day passes the day back when it is open.
 */
#include "popups/Item_Days.h"

#include <string>
#include <utility>

#include "core/LocalizationManager.h"
#include "core/PopupManager.h"
#include "core/SoundManager.h"
#include "engine/core/GameObject.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "popups/PopupsTypes.h"
#include "profile/UserData.h"

void RegisterItem_Days() {
    engine::TypeRegistry::Register<Item_Days>("Item_Days").Method("OnClick_Day", &Item_Days::OnClick_Day);
}

void Item_Days::Serialize(engine::Archive& ar) {
    engine::Field(ar, "spBG", spBG);
    engine::Field(ar, "lbDay", lbDay);
    engine::Field(ar, "objLock", objLock);
    engine::Field(ar, "objAlarm", objAlarm);
}

void Item_Days::SetInfo(int day_, std::function<void(int)> cb) {
    day = day_;
    touchCB = std::move(cb);
    if (lbDay) lbDay->SetText(std::to_string(day));
    const int eventDay = UserData::Instance().SevenMissionData().GetMissionLoginCount();
    // The current day counts as reached: with a login count of 3, days 1 to 3 are open and day 4
    // is locked.
    if (objLock) objLock->SetActive(eventDay < day);
    // Every setup drops the highlight, so the owner has to colour the selected tab after this
    // call. The alarm dot is left as it was.
    SetSelectColor(kGrey);
}

void Item_Days::SetSelectColor(engine::Color color) {
    if (spBG) spBG->color = color;
}

void Item_Days::SetAlarm(bool on) {
    if (objAlarm) objAlarm->SetActive(on);
}

void Item_Days::OnClick_Day() {
    if (SoundManager* s = SoundManager::Instance()) s->PlaySFXSound("sfx_block", 0.6f);
    // The count is read again instead of trusting the lock marker, which is only refreshed by
    // SetInfo.
    if (UserData::Instance().SevenMissionData().GetMissionLoginCount() < day) {
        if (PopupManager* pm = PopupManager::Instance())
            pm->ShowPopup_Toast(LocalizationManager::Instance().GetLocal("str_toast_sevenday_date_lock"));
        return;
    }
    if (touchCB) touchCB(day);
}
