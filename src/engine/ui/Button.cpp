/*
 * Turns pointer events into a pressed look and a click. The handlers only set the pressed and over
 * flags, and `ApplyTint` derives the colour from them, so it has to follow each change of state.
 * Down and click ask `CanAct` first; up, enter and exit do not, so the flags still follow the
 * pointer when the button is turned off mid-press.
 */
#include "engine/ui/Button.h"

#include "engine/EngineTypes.h"
#include "engine/core/GameObject.h"
#include "engine/data/Archive.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {
void RegisterButton() {
    TypeRegistry::Register<Button>("Button");
}

void Button::Awake() {
    if (!targetGraphic) targetGraphic = gameObject()->GetComponent<Graphic>();
}

void Button::SetInteractable(bool value) {
    if (interactable_ == value) return;
    interactable_ = value;
    if (!value) pressed_ = false;
    ApplyTint();
}

bool Button::CanAct() const {
    return interactable_ && isActiveAndEnabled() && CanvasGroup::InteractableAbove(gameObject());
}

void Button::ApplyTint() {
    Graphic* g = targetGraphic.Get();
    if (!g) return;
    // Only the button's own flag selects the disabled colour; a canvas group that blocks
    // interaction leaves the tint alone.
    g->SetStateTint(!interactable_ ? disabledColor : (pressed_ && over_) ? pressedColor : normalColor);
}

void Button::Click() {
    // Bindings may close the popup this button sits on; copy first.
    auto bindings = onClick;
    auto listeners = listeners_;
    // A listener may destroy the button; the loop below then stops.
    Ref<Button> self(this);
    for (auto& b : bindings) b.Invoke();
    for (auto& l : listeners) {
        if (!self) break;
        l();
    }
}

void Button::OnPointerDown(PointerEventData&) {
    if (!CanAct()) return;
    pressed_ = over_ = true;
    ApplyTint();
}

void Button::OnPointerUp(PointerEventData&) {
    pressed_ = false;
    ApplyTint();
}

void Button::OnPointerClick(PointerEventData&) {
    if (!CanAct()) return;
    Click();
}

void Button::OnPointerEnter(PointerEventData&) {
    over_ = true;
    ApplyTint();
}

void Button::OnPointerExit(PointerEventData&) {
    over_ = false;
    ApplyTint();
}

// A disabled component gets no up or exit from the event system, so the flags are cleared here.
void Button::OnDisable() {
    pressed_ = over_ = false;
    ApplyTint();
}

void Button::Serialize(Archive& ar) {
    Field(ar, "targetGraphic", targetGraphic);
    Field(ar, "normalColor", normalColor);
    Field(ar, "pressedColor", pressedColor);
    Field(ar, "disabledColor", disabledColor);
    Field(ar, "interactable", interactable_);
    Field(ar, "onClick", onClick);
}

}  // namespace engine
