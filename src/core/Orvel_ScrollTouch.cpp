/*
 * Relays the pointer events of a button's object to the nearest handler above it, and holds the
 * button disabled during a drag. switchedOff_ ties the two ends together: OnBeginDrag sets it, and
 * Restore, reached from OnEndDrag or OnDisable, clears it.
 */
#include "core/Orvel_ScrollTouch.h"

#include "core/CoreTypes.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"

namespace {

// The nearest handler above the element (the scroll list), which would have had the event without us.
template <class Handler, class F>
void PassUp(engine::Component* self, F&& fn) {
    // Starts at the parent because this component handles the same events: a search that found it
    // would make it call itself without end.
    engine::GameObject* parent = self->gameObject()->parent();
    engine::SendTo<Handler>(engine::FindHandler<Handler>(parent), fn);
}
}  // namespace

void RegisterOrvel_ScrollTouch() {
    engine::TypeRegistry::Register<Orvel_ScrollTouch>("Orvel_ScrollTouch");
}

void Orvel_ScrollTouch::Start() {
    // With no Button here the reference is empty, and drags are only passed on.
    button = gameObject()->GetComponent<engine::Button>();
}

void Orvel_ScrollTouch::OnPointerDown(engine::PointerEventData& e) {
    PassUp<engine::IPointerDownHandler>(this, [&](auto& h) { h.OnPointerDown(e); });
}

void Orvel_ScrollTouch::OnPointerUp(engine::PointerEventData& e) {
    PassUp<engine::IPointerUpHandler>(this, [&](auto& h) { h.OnPointerUp(e); });
}

void Orvel_ScrollTouch::OnInitializePotentialDrag(engine::PointerEventData& e) {
    PassUp<engine::IInitializePotentialDragHandler>(this, [&](auto& h) { h.OnInitializePotentialDrag(e); });
}

void Orvel_ScrollTouch::OnBeginDrag(engine::PointerEventData& e) {
    // A button that is already off is not marked, so Restore never enables one that other code
    // disabled.
    if (engine::Button* b = button.Get(); b && b->interactable() && b->enabled()) {
        b->SetEnabled(false);
        switchedOff_ = true;
    }
    PassUp<engine::IBeginDragHandler>(this, [&](auto& h) { h.OnBeginDrag(e); });
}

void Orvel_ScrollTouch::OnDrag(engine::PointerEventData& e) {
    PassUp<engine::IDragHandler>(this, [&](auto& h) { h.OnDrag(e); });
}

void Orvel_ScrollTouch::OnEndDrag(engine::PointerEventData& e) {
    Restore();
    PassUp<engine::IEndDragHandler>(this, [&](auto& h) { h.OnEndDrag(e); });
}

void Orvel_ScrollTouch::OnDisable() {
    Restore();
}

void Orvel_ScrollTouch::Restore() {
    // OnDisable can follow OnEndDrag; the second call then does nothing.
    if (!switchedOff_) return;
    switchedOff_ = false;
    if (engine::Button* b = button.Get()) b->SetEnabled(true);
}
