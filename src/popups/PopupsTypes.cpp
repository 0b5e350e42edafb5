/*
 * Runs the registration function of each popup and popup item once per process, after those of the
 * lobby layer. A new type needs its call added here.
 */
#include "popups/PopupsTypes.h"

#include "lobby/LobbyTypes.h"

void RegisterPopupsTypes() {
    // The initialiser of a local static runs on the first call only. None of the functions called
    // inside may call RegisterPopupsTypes again, since re-entering the initialisation is undefined
    // behaviour.
    static const bool done = [] {
        RegisterLobbyTypes();
        RegisterPopup_LevelUp();
        RegisterPopup_Reward();
        RegisterPopup_Term();
        RegisterPopup_EquipInfo();
        RegisterPopup_EquipDowngrade();
        RegisterPopup_EquipMerge();
        RegisterPopup_Equip_AllMerge();
        RegisterPopup_BuyItem();
        RegisterPopup_BuyEquip();
        RegisterPopup_BuyEnergy();
        RegisterPopup_BoxOpen();
        RegisterPopup_RatioInfo();
        RegisterPopup_Unlock_Chapter();
        RegisterPopup_SelectChapter();
        RegisterChapterScrollTouch();
        RegisterPopup_IntroCartoon();
        RegisterPopup_Unlock();
        RegisterPopup_Tutorial();
        RegisterPopup_Tuto_Pininfo();
        RegisterPopup_Offline();
        RegisterPopup_Offline_Quick();
        RegisterPopup_GemPass();
        RegisterItem_Pass();
        RegisterPopup_First_Reward();
        RegisterPopup_Sevenday_Mission();
        RegisterItem_SevenMission();
        RegisterItem_Days();
        RegisterItem_MissionRewardIcon();
        RegisterPopup_Setting();
        RegisterPopup_SaveLoad();
        RegisterPopup_Review();
#ifdef PEG_DEV_TOOLS
        RegisterPopup_Cheat();
#endif
        return true;
    }();
    (void)done;
}
