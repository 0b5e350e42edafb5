#pragma once

// The battle's component types. RegisterBattleTypes() registers them and those of the layers below (the
// data and services subsystems have none); calling it again does nothing. Each
// Register<Type>() lives in its type's .cpp, next to the class.
void RegisterBattleTypes();

void RegisterBall();
void RegisterBall_Guide();
void RegisterEff_Battle();
void RegisterEff_Battle_Goods();
void RegisterEff_Bomb();
void RegisterEff_Pin_Particle();
void RegisterEff_Text();
void RegisterEffectManager();
void RegisterGameField();
void RegisterGameScene();
void RegisterIngameUI();
void RegisterItem_NextBall();
void RegisterItem_Pause_Ball();
void RegisterItem_Pause_Relic();
void RegisterItem_Select_Ball();
void RegisterItem_UpgradeBall();
void RegisterMonster();
void RegisterMonsterUI();
void RegisterNext_MonsterInfo();
void RegisterPeg();
void RegisterPegManager();
void RegisterPegTouchArea();
void RegisterPeg_Map();
void RegisterPlayer();
void RegisterPlayerUI();
void RegisterPopup_BallInfo();
void RegisterPopup_Clear();
void RegisterPopup_Clear_Relic();
void RegisterPopup_Clear_Select();
void RegisterPopup_Clear_Upgrade();
void RegisterPopup_Clear_UpgradeBall();
void RegisterPopup_Clear_UpgradeList();
void RegisterPopup_DeBuff_Info();
void RegisterPopup_Failed();
void RegisterPopup_Pause();
void RegisterPopup_RelicInfo();
void RegisterPopup_Revive();
void RegisterPopup_SpeedAds();
