/*
 * Passes profile changes on to the parts of the scene they affect: the lobby's labels and dots,
 * the player, the HUD and the board. Handlers for these parts fetch their target through scene_ at
 * the moment of the call and skip the work if it is absent, so the profile can report a change
 * whether or not a battle is up.
 */
#include "battle/GameSceneEvents.h"

#include "battle/GameScenePopups.h"

#include <string>

#include "battle/GameScene.h"
#include "battle/LobbyScreen.h"
#include "battle/board/PegManager.h"
#include "battle/field/GameField.h"
#include "battle/hud/IngameUI.h"
#include "battle/units/Player.h"
#include "core/LocalizationManager.h"
#include "core/PopupManager.h"

void GameSceneEvents::RedrawGoods() {
    if (LobbyScreen* l = scene_.GetLobbyScreen()) l->RedrawGoods();
}

void GameSceneEvents::RedrawLevel() {
    if (LobbyScreen* l = scene_.GetLobbyScreen()) l->RedrawLevel();
}

void GameSceneEvents::Redraw_SevenDayMission_Reddot() {
    if (LobbyScreen* l = scene_.GetLobbyScreen()) l->Redraw_SevenDayMission_Reddot();
}

void GameSceneEvents::RedrawGemPass_Reddot() {
    if (LobbyScreen* l = scene_.GetLobbyScreen()) l->RedrawGemPass_Reddot();
}

// Without a lobby the answer is false.
bool GameSceneEvents::IsEquipAlarm(int idx, int grade) const {
    const LobbyScreen* l = scene_.GetLobbyScreen();
    return l && l->IsEquipAlarm(idx, grade);
}

void GameSceneEvents::ShowPopup_LevelUp(int level, const RewardDatas& rewards) {
    // True means the popup took over. Otherwise a toast joins the title and the level, ending in "
    // Lv.7" for level 7.
    if (GameScenePopups::Get().ShowPopup_LevelUp(level, rewards)) return;
    // A program without the level-up popup still tells the player; the rewards are already in the wallet.
    if (PopupManager* pm = PopupManager::Instance())
        pm->ShowPopup_Toast(LocalizationManager::Instance().GetLocal("str_ui_levelup_title") + " Lv." +
                            std::to_string(level));
}

void GameSceneEvents::ShowPopup_Unlock_Equip() {
    GameScenePopups::Get().ShowPopup_Unlock_Equip();
}

// The player is reached through the field; if either is missing, nothing is added.
void GameSceneEvents::AddMaxHP(int value) {
    GameField* field = scene_.gameField.Get();
    if (Player* player = field ? field->player.Get() : nullptr) player->AddMaxHP(value);
}

void GameSceneEvents::RedrawBall() {
    if (IngameUI* ui = scene_.ingameUI.Get()) ui->RedrawBall();
}

// The board takes the new limit before the button is redrawn, so the redraw comes after the
// change.
void GameSceneEvents::SetTrashMaxCount(int count) {
    if (PegManager* pegs = scene_.pegManager.Get()) pegs->SetTrashMaxCount(count);
    if (IngameUI* ui = scene_.ingameUI.Get()) ui->RedrawTrashButton();
}

void GameSceneEvents::SetPegDurable(int durable) {
    if (PegManager* pegs = scene_.pegManager.Get()) pegs->SetPegDurable(durable);
}

void GameSceneEvents::RestartGame() {
    scene_.RestartGame();
}
