/*
 * Registers the debuff help page, which needs no click handlers.
 */
#include "battle/popups/Popup_DeBuff_Info.h"

#include "battle/BattleTypes.h"
#include "engine/data/TypeRegistry.h"

void RegisterPopup_DeBuff_Info() {
    engine::TypeRegistry::Register<Popup_DeBuff_Info>("Popup_DeBuff_Info");
}
