/*
 * Forwards pointer presses, moves and releases over the board to the PegManager's OnTrigger
 * methods, which decide from the shot's state whether to aim, launch or ignore them; with no
 * manager wired, the events do nothing.
 */
#include "battle/board/PegTouchArea.h"

#include "battle/BattleTypes.h"
#include "battle/board/PegManager.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"

void RegisterPegTouchArea() {
    engine::TypeRegistry::Register<PegTouchArea>("PegTouchArea");
}

void PegTouchArea::Serialize(engine::Archive& ar) {
    engine::Field(ar, "pegManager", pegManager);
}

PegManager* PegTouchArea::Manager() const {
    return pegManager.Get();
}

void PegTouchArea::OnPointerDown(engine::PointerEventData&) {
    if (PegManager* pm = Manager()) pm->OnTriggerDown();
}

void PegTouchArea::OnPointerMove(engine::PointerEventData&) {
    if (PegManager* pm = Manager()) pm->OnTriggerMove();
}

void PegTouchArea::OnPointerUp(engine::PointerEventData&) {
    if (PegManager* pm = Manager()) pm->OnTriggerUp();
}
