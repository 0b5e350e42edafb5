/*
 * Fills one card of the waiting-ball row: SetInfo looks the ball up in the table, stores the row
 * and level, and draws both, and the getters answer from what it stored.
 */
#include "battle/hud/Item_NextBall.h"

#include <string>

#include "battle/BattleTypes.h"
#include "core/GameResources.h"
#include "data/TableManager.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void RegisterItem_NextBall() {
    engine::TypeRegistry::Register<Item_NextBall>("Item_NextBall");
}

void Item_NextBall::Serialize(engine::Archive& ar) {
    engine::Field(ar, "spIcon", spIcon);
    engine::Field(ar, "lbLevel", lbLevel);
}

void Item_NextBall::SetInfo(int ballIdx, int ballLevel) {
    level = ballLevel;
    info = TableManager::Data_Ball.GetInfo(ballIdx);
    if (spIcon && info) spIcon->SetSprite(GameResources::GetBallSprite(info->GetImg()));
    if (lbLevel) lbLevel->SetText("Lv." + std::to_string(level));
}

// The index is read through the stored row, so a failed lookup also gives 0.
int Item_NextBall::GetIdx() const {
    return info ? info->GetIdx() : 0;
}
