/*
 * Draws one relic of the current run and opens its details on a tap, using the table row that
 * SetInfo looked up and stored.
 */
#include "battle/popups/Item_Pause_Relic.h"

#include "battle/BattleTypes.h"
#include "core/GameResources.h"
#include "core/PopupManager.h"
#include "core/SoundManager.h"
#include "data/TableManager.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "battle/popups/Popup_RelicInfo.h"

void RegisterItem_Pause_Relic() {
    engine::TypeRegistry::Register<Item_Pause_Relic>("Item_Pause_Relic")
        .Method("OnClick_Info", &Item_Pause_Relic::OnClick_Info);
}

void Item_Pause_Relic::SetInfo(int relicIdx) {
    info = TableManager::Data_Relic.GetInfo(relicIdx);
    if (info && spIcon) spIcon->SetSprite(GameResources::GetRelicSprite(info->GetImg()));
}

void Item_Pause_Relic::OnClick_Info() {
    SoundManager::Instance()->PlaySFXSound("sfx_block", 0.6f, false, 0);
    // Passing false and a null callback makes this a view only, with nothing to run afterwards.
    // When the lookup found no row, only the click sound plays.
    if (info) PopupManager::Instance()->ShowPopup_RelicInfo(info->GetIdx(), false, nullptr);
}

void Item_Pause_Relic::Serialize(engine::Archive& ar) {
    engine::Field(ar, "spIcon", spIcon);
}
