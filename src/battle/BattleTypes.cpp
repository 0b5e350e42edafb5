/*
 * Runs the registration functions of the battle's component types in one fixed sequence, after
 * those of the profile layer. A new type takes part only once its call is added to this list.
 */
#include "battle/BattleTypes.h"

#include "profile/ProfileTypes.h"

void RegisterBattleTypes() {
    // The initialiser of a static local runs once, even when several threads arrive together, and
    // later calls skip it. None of the functions called inside may call RegisterBattleTypes again,
    // since re-entering an initialiser that is still running is undefined behaviour.
    static const bool done = [] {
        RegisterProfileTypes();
        RegisterBall();
        RegisterBall_Guide();
        RegisterEff_Battle();
        RegisterEff_Battle_Goods();
        RegisterEff_Bomb();
        RegisterEff_Pin_Particle();
        RegisterEff_Text();
        RegisterEffectManager();
        RegisterGameField();
        RegisterGameScene();
        RegisterIngameUI();
        RegisterItem_NextBall();
        RegisterItem_Pause_Ball();
        RegisterItem_Pause_Relic();
        RegisterItem_Select_Ball();
        RegisterItem_UpgradeBall();
        RegisterMonster();
        RegisterMonsterUI();
        RegisterNext_MonsterInfo();
        RegisterPeg();
        RegisterPegManager();
        RegisterPegTouchArea();
        RegisterPeg_Map();
        RegisterPlayer();
        RegisterPlayerUI();
        RegisterPopup_BallInfo();
        RegisterPopup_Clear();
        RegisterPopup_Clear_Relic();
        RegisterPopup_Clear_Select();
        RegisterPopup_Clear_Upgrade();
        RegisterPopup_Clear_UpgradeBall();
        RegisterPopup_Clear_UpgradeList();
        RegisterPopup_DeBuff_Info();
        RegisterPopup_Failed();
        RegisterPopup_Pause();
        RegisterPopup_RelicInfo();
        RegisterPopup_Revive();
        RegisterPopup_SpeedAds();
        return true;
    }();
    (void)done;
}
