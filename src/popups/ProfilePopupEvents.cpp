#include "popups/ProfilePopupEvents.h"

#include "core/PopupManager.h"
#include "popups/Popup_LevelUp.h"

void ProfilePopupEvents::ShowPopup_LevelUp(int level, const RewardDatas& rewards) {
    if (PopupManager* pm = PopupManager::Instance()) pm->ShowPopup_LevelUp(level, rewards);
}
