#pragma once

// The lobby's component types. RegisterLobbyTypes() registers them and those of the layers below;
// calling it again does nothing.
void RegisterLobbyTypes();

void RegisterBottomUI();
void RegisterHudUI();
void RegisterItem_ChapterSelect();
void RegisterItem_Equip();
void RegisterItem_Ability_Info();
void RegisterLobby();
void RegisterLobby_BattleInfo();
void RegisterLobby_InvenInfo();
void RegisterLobby_ShopInfo();
void RegisterLobby_SkillInfo();
void RegisterItem_Skill();
void RegisterGroup_Box();
void RegisterItem_BoxShop();
void RegisterGroup_SpecialEquip();
void RegisterGroup_DailyShop();
void RegisterItem_DailyShop();
void RegisterGroup_Gold();
void RegisterItem_GoodsGold();
void RegisterGroup_Gem();
void RegisterItem_GoodsGem();
void RegisterGroup_ChapterPack();
void RegisterChapter_Pack();
