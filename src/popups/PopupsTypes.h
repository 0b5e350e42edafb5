#pragma once

// The meta popups' component types. RegisterPopupsTypes() registers them and those of every layer below
// (the lobby's too, once it has any); calling it again does nothing. Each Register<Type>() lives in its
// type's .cpp, next to the class.
void RegisterPopupsTypes();

void RegisterPopup_LevelUp();
void RegisterPopup_Reward();
void RegisterPopup_Term();
void RegisterPopup_EquipInfo();
void RegisterPopup_EquipDowngrade();
void RegisterPopup_EquipMerge();
void RegisterPopup_Equip_AllMerge();
void RegisterPopup_BuyItem();
void RegisterPopup_BuyEquip();
void RegisterPopup_BuyEnergy();
void RegisterPopup_BoxOpen();
void RegisterPopup_RatioInfo();
void RegisterPopup_Unlock_Chapter();
void RegisterPopup_SelectChapter();
void RegisterChapterScrollTouch();
void RegisterPopup_IntroCartoon();
void RegisterPopup_Unlock();
void RegisterPopup_Tutorial();
void RegisterPopup_Tuto_Pininfo();
void RegisterPopup_Offline();
void RegisterPopup_Offline_Quick();
void RegisterPopup_GemPass();
void RegisterItem_Pass();
void RegisterPopup_First_Reward();
void RegisterPopup_Sevenday_Mission();
void RegisterItem_SevenMission();
void RegisterItem_Days();
void RegisterItem_MissionRewardIcon();
void RegisterPopup_Setting();
void RegisterPopup_SaveLoad();
void RegisterPopup_Review();
#ifdef PEG_DEV_TOOLS
void RegisterPopup_Cheat();
#endif
