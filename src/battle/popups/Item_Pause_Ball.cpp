/*
 * Draws one ball of the current run from its table row and level, and opens the details popup on a
 * tap. SetInfo must come first, since the tap uses the row and level it stored.
 */
#include "battle/popups/Item_Pause_Ball.h"

#include <string>

#include "battle/BattleTypes.h"
#include "core/GameResources.h"
#include "core/PopupManager.h"
#include "core/SoundManager.h"
#include "data/TableManager.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "battle/popups/Popup_BallInfo.h"

void RegisterItem_Pause_Ball() {
    engine::TypeRegistry::Register<Item_Pause_Ball>("Item_Pause_Ball")
        .Method("OnClick_Info", &Item_Pause_Ball::OnClick_Info);
}

void Item_Pause_Ball::SetInfo(int ballIdx, int level_) {
    level = level_;
    info = TableManager::Data_Ball.GetInfo(ballIdx);
    if (info && spIcon) spIcon->SetSprite(GameResources::GetBallSprite(info->GetImg()));
    if (lbLevel) lbLevel->SetText("Lv. " + std::to_string(level));
}

void Item_Pause_Ball::OnClick_Info() {
    SoundManager::Instance()->PlaySFXSound("sfx_block", 0.6f, false, 0);
    // The false flag asks for the popup without its add button, so there is no callback to pass.
    // Without a table row the tap only makes its sound.
    if (info) PopupManager::Instance()->ShowPopup_BallInfo(info->GetIdx(), level, false, nullptr);
}

void Item_Pause_Ball::Serialize(engine::Archive& ar) {
    engine::Field(ar, "spIcon", spIcon);
    engine::Field(ar, "lbLevel", lbLevel);
}
