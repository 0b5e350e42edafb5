/*
 * Registers the battle layer's types and then the lobby's own, in a single pass.
 */
#include "lobby/LobbyTypes.h"

#include "battle/BattleTypes.h"

void RegisterLobbyTypes() {
    // The initializer of a local static runs once, at the first call, which makes repeated calls
    // harmless. A new lobby component needs its Register function added to this list.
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
        RegisterGroup_DailyShop();
        RegisterItem_DailyShop();
        RegisterGroup_Gold();
        RegisterItem_GoodsGold();
        RegisterGroup_Gem();
        RegisterItem_GoodsGem();
        RegisterGroup_ChapterPack();
        RegisterChapter_Pack();
        return true;
    }();
    (void)done;
}
