/*
 * Forwards pointer-down and pointer-up events to two serialized lists of method bindings, invoked
 * in list order.
 */
#include "popups/ChapterScrollTouch.h"

#include "engine/data/Archive.h"
#include "popups/PopupsTypes.h"

void RegisterChapterScrollTouch() { engine::TypeRegistry::Register<ChapterScrollTouch>("ChapterScrollTouch"); }

void ChapterScrollTouch::OnPointerDown(engine::PointerEventData&) {
    // Iterates over a copy, since an invoked method may change the list and invalidate the loop's
    // iterators.
    const auto bindings = onDown;
    for (const auto& b : bindings) b.Invoke();
}

void ChapterScrollTouch::OnPointerUp(engine::PointerEventData&) {
    const auto bindings = onUp;
    for (const auto& b : bindings) b.Invoke();
}

void ChapterScrollTouch::Serialize(engine::Archive& ar) {
    engine::Field(ar, "onDown", onDown);
    engine::Field(ar, "onUp", onUp);
}
