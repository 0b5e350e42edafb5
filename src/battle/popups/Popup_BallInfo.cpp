/*
 * Shows a ball's details at a given level, either for reading or as an offer that can be accepted.
 * ShowPopup_BallInfo stores the ball, level and callback and picks the button; OnClick_Add then
 * uses them to put the ball into the run, update the battle display, notify the caller and close.
 * OnClick_Close leaves the run unchanged and does not call back.
 */
#include "battle/popups/Popup_BallInfo.h"

#include <string>

#include "battle/BattleTypes.h"
#include "battle/GameScene.h"
#include "battle/hud/IngameUI.h"
#include "core/Format.h"
#include "core/GameResources.h"
#include "core/SoundManager.h"
#include "data/TableManager.h"
#include "engine/core/GameObject.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "profile/UserData.h"

void RegisterPopup_BallInfo() {
    engine::TypeRegistry::Register<Popup_BallInfo>("Popup_BallInfo")
        .Method("OnClick_Add", &Popup_BallInfo::OnClick_Add)
        .Method("OnClick_Close", &Popup_BallInfo::OnClick_Close);
}

void Popup_BallInfo::ShowPopup_BallInfo(int idx, int level, bool addBall, std::function<void()> cb) {
    addCB = std::move(cb);
    ballLevel = level;
    info = TableManager::Data_Ball.GetInfo(idx);
    // Exactly one of the two objects is on: the add button for an offer, the OK button for plain
    // viewing.
    if (objAddBall) objAddBall->SetActive(addBall);
    if (objOK) objOK->SetActive(!addBall);
    if (!info) return;
    if (lbName) lbName->SetText(info->GetName());
    if (spIcon) spIcon->SetSprite(GameResources::GetBallSprite(info->GetImg()));
    if (lbAtk) lbAtk->SetText(std::to_string(info->GetAtk(level)));
    if (lbCri) lbCri->SetText(std::to_string(info->GetCri(level)));
    if (lbDesc) lbDesc->SetText(Format::Apply(info->GetAbility_Text(level), info->GetAbility_Value(level)));
}

void Popup_BallInfo::OnClick_Add() {
    SoundManager::Instance()->PlaySFXSound("sfx_block", 0.6f, false, 0);
    // One ball per offer, however fast the button is tapped.
    if (added_ || !info || isClosing()) return;
    // Set before the work below, so a second call returns early even if it comes from inside the
    // callback.
    added_ = true;
    // The run record takes the ball whether or not a battle display exists to show it.
    UserData::Instance().StageData().AddBall(info->GetIdx(), ballLevel);
    if (GameScene* game = GameScene::Instance(); game && game->ingameUI)
        game->ingameUI->AddNewBallList(info->GetIdx(), ballLevel);
    SoundManager::Instance()->PlaySFXSound("sfx_road_relic", 0.6f, false, 0);
    // Moved out of the member before the call, so the popup no longer holds it while it runs.
    auto cb = std::move(addCB);
    if (cb) cb();
    hidePopup();
}

void Popup_BallInfo::OnClick_Close() {
    SoundManager::Instance()->PlaySFXSound("sfx_block", 0.6f, false, 0);
    hidePopup();
}

// Just the widget references are stored; the ball, level and callback come from ShowPopup_BallInfo
// each time.
void Popup_BallInfo::Serialize(engine::Archive& ar) {
    engine::Field(ar, "spIcon", spIcon);
    engine::Field(ar, "lbName", lbName);
    engine::Field(ar, "lbAtk", lbAtk);
    engine::Field(ar, "lbCri", lbCri);
    engine::Field(ar, "lbDesc", lbDesc);
    engine::Field(ar, "objAddBall", objAddBall);
    engine::Field(ar, "objOK", objOK);
}
