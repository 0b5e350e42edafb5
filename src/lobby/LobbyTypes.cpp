#include "lobby/LobbyTypes.h"

#include "battle/BattleTypes.h"

void RegisterLobbyTypes() {
    static const bool done = [] {
        RegisterBattleTypes();
        RegisterBottomUI();
        RegisterHudUI();
        RegisterItem_ChapterSelect();
        RegisterItem_Equip();
        RegisterItem_Ability_Info();
        RegisterLobby();
        RegisterLobby_BattleInfo();
        RegisterLobby_InvenInfo();
        RegisterLobby_ShopInfo();
        RegisterLobby_SkillInfo();
        RegisterItem_Skill();
        RegisterGroup_Box();
        RegisterItem_BoxShop();
        RegisterGroup_SpecialEquip();
        return true;
    }();
    (void)done;
}
