/*
 * Forwards what the battle reports to the part of the scene that answers it. HUD calls go through
 * Hud(), which reads the reference stored by SetHud afresh, so without a HUD they do nothing.
 * Popup calls ask PopupManager or BattlePopups to open something; where PopupManager is used, the
 * popup is looked up afterwards to learn whether it really opened. Stage changes and the end of a
 * run go to the GameScene given at construction, which may be null.
 */
#include "battle/GameBattleEvents.h"

#include "battle/GameScene.h"
#include "battle/field/GameField.h"
#include "battle/hud/IngameUI.h"
#include "battle/hud/Next_MonsterInfo.h"
#include "battle/popups/BattlePopups.h"
#include "battle/popups/Popup_Clear.h"
#include "battle/popups/Popup_Clear_Select.h"
#include "battle/popups/Popup_Clear_Upgrade.h"
#include "battle/popups/Popup_Failed.h"
#include "battle/popups/Popup_Revive.h"
#include "core/PopupManager.h"
#include "core/SoundManager.h"
#include "engine/core/GameObject.h"

void GameBattleEvents::SetHud(IngameUI* hud) {
    hud_ = hud;
}

IngameUI* GameBattleEvents::Hud() const {
    return hud_.Get();
}

// Null both without a HUD and when the HUD's own parent reference is empty, so the result needs
// testing.
engine::GameObject* GameBattleEvents::MonsterUIParent() {
    IngameUI* hud = Hud();
    return hud ? hud->parent_MonUI.Get() : nullptr;
}

void GameBattleEvents::ShowPegDmgEff(engine::Vec3 pos, int dmg, engine::Color color) {
    if (IngameUI* hud = Hud()) hud->ShowPegDmgEff(pos, std::to_string(dmg), color);
}

void GameBattleEvents::ShowBattleDmg(engine::Vec3 pos, const std::string& text, engine::Color color) {
    if (IngameUI* hud = Hud()) hud->ShowBattleDmg(pos, text, color);
}

void GameBattleEvents::StartBattleGoldEff(int gold, engine::Vec3 pos) {
    if (IngameUI* hud = Hud()) hud->StartBattleGoldEff(gold, pos);
}

void GameBattleEvents::InitNextBall() {
    if (IngameUI* hud = Hud()) hud->InitNextBall();
}

void GameBattleEvents::RemoveNextBall(int order) {
    if (IngameUI* hud = Hud()) hud->RemoveNextBall(order);
}

void GameBattleEvents::StartReloadAni() {
    if (IngameUI* hud = Hud()) hud->StartReloadAni();
}

void GameBattleEvents::RedrawTrashButton() {
    if (IngameUI* hud = Hud()) hud->RedrawTrashButton();
}

void GameBattleEvents::RedrawMonsterCount() {
    if (IngameUI* hud = Hud()) hud->RedrawMonsterCount();
}

void GameBattleEvents::RedrawExp() {
    if (IngameUI* hud = Hud()) hud->RedrawExp();
}

void GameBattleEvents::RedrawNextMonsterInfo() {
    IngameUI* hud = Hud();
    if (hud && hud->next_MonsterInfo) hud->next_MonsterInfo->RedrawInfo();
}

void GameBattleEvents::HideCurrentBall() {
    if (IngameUI* hud = Hud()) hud->HideCurrentBall();
}

void GameBattleEvents::HideGuideTuto() {
    if (IngameUI* hud = Hud()) hud->HideGuideTuto();
}

// FindPopup tells whether the popup opened. Unlike the two methods below, a failure here also ends
// the run before false is returned.
bool GameBattleEvents::ShowPopup_Clear() {
    PopupManager* pm = PopupManager::Instance();
    pm->ShowPopup_Clear();
    if (pm->FindPopup<Popup_Clear>()) return true;
    BattlePopups::EndRunWithoutPopup("Popup_Clear");
    return false;
}

// Only reports a failure: false leaves the run as it is and the next step to the caller.
bool GameBattleEvents::ShowPopup_Clear_Select() {
    PopupManager* pm = PopupManager::Instance();
    pm->ShowPopup_Clear_Select();
    return pm->FindPopup<Popup_Clear_Select>() != nullptr;
}

bool GameBattleEvents::ShowPopup_Clear_Upgrade() {
    PopupManager* pm = PopupManager::Instance();
    pm->ShowPopup_Clear_Upgrade();
    return pm->FindPopup<Popup_Clear_Upgrade>() != nullptr;
}

bool GameBattleEvents::ShowPopup_Clear_Relic(std::function<void()> closeCB) {
    return BattlePopups::ShowRelicOffer(std::move(closeCB));
}

void GameBattleEvents::ShowPopup_Failed() {
    BattlePopups::ShowFailed();
}

// True even if the revive offer did not open, since the failed popup is then requested in its
// place.
bool GameBattleEvents::ShowPopup_Revive(std::function<void()> reviveCB) {
    PopupManager* pm = PopupManager::Instance();
    pm->ShowPopup_Revive(std::move(reviveCB));
    // Without the offer the death must still end in the result popup.
    if (!pm->FindPopup<Popup_Revive>()) BattlePopups::ShowFailed();
    return true;
}

// False means there is no scene to take the request and nothing has changed.
bool GameBattleEvents::NextStage(int chapter, int stage) {
    if (!scene_) return false;
    scene_->NextStage(chapter, stage);
    return true;
}

// The reason comes from the field while there is one, else from the fixed text.
void GameBattleEvents::EndRun() {
    // At once, not behind a fade: a start-up fade of its own would cut a second fade short.
    if (scene_) scene_->AbandonRun(scene_->gameField ? scene_->gameField->BuildFailure() : "the stage cannot be built");
}

void GameBattleEvents::PlaySfx(std::string_view name, float volume) {
    SoundManager::Instance()->PlaySFXSound(std::string(name), volume, false, 0);
}
