/*
 * Shows one run ball in the upgrade list and reports taps to its owner. The row does no upgrading
 * itself: it passes itself to the callback, which can reach the shared ball data through it.
 */
#include "battle/popups/Item_UpgradeBall.h"

#include <string>

#include "battle/BattleTypes.h"
#include "core/GameResources.h"
#include "core/SoundManager.h"
#include "data/TableManager.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "profile/IdxLevelData.h"

void RegisterItem_UpgradeBall() {
    engine::TypeRegistry::Register<Item_UpgradeBall>("Item_UpgradeBall")
        .Method("OnClick_Button", &Item_UpgradeBall::OnClick_Button);
}

void Item_UpgradeBall::SetInfo(std::shared_ptr<IdxLevelData> data,
                               std::function<void(Item_UpgradeBall&)> cb) {
    ballData = std::move(data);
    touchCB = std::move(cb);
    if (!ballData) return;
    if (const TableInfo::BallInfo* info = TableManager::Data_Ball.GetInfo(ballData->GetIdx()); info && spIcon)
        spIcon->SetSprite(GameResources::GetBallSprite(info->GetImg()));
    // The level is drawn once here, so a later change to the ball data needs another SetInfo to
    // appear.
    if (lbLevel) lbLevel->SetText("LV . " + std::to_string(ballData->GetLevel()));
}

void Item_UpgradeBall::OnClick_Button() {
    if (!isButtonEnable) return;
    SoundManager::Instance()->PlaySFXSound("sfx_block", 0.6f, false, 0);
    // The copy keeps the callback valid while it runs, even if it gives this row a new one.
    if (auto cb = touchCB) cb(*this);
}

void Item_UpgradeBall::Serialize(engine::Archive& ar) {
    engine::Field(ar, "spIcon", spIcon);
    engine::Field(ar, "lbLevel", lbLevel);
}
