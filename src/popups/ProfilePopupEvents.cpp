/*
 * Passes the profile's level-up and equipment-tab notices on to the popup manager; with no manager
 * present the notice is dropped without a message.
 */
#include "popups/ProfilePopupEvents.h"

#include "core/PopupManager.h"
#include "popups/Popup_LevelUp.h"
#include "popups/Popup_Unlock.h"

void ProfilePopupEvents::ShowPopup_LevelUp(int level, const RewardDatas& rewards) {
    if (PopupManager* pm = PopupManager::Instance()) pm->ShowPopup_LevelUp(level, rewards);
}

void ProfilePopupEvents::ShowPopup_Unlock_Equip() {
    if (PopupManager* pm = PopupManager::Instance()) pm->ShowPopup_Unlock(Popup_Unlock::E_UNLOCK::EQUIP);
}
