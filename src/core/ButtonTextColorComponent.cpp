/*
 * Polls a button's interactable state each frame and recolours a label when it changes. Awake
 * finds the button, Update compares its state with isButtonState, and SetChangeColor passes the
 * matching pair of keys to TextColorComponent.
 */
#include "core/ButtonTextColorComponent.h"

#include "core/CoreTypes.h"
#include "core/TextColorComponent.h"
#include "engine/core/GameObject.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Button.h"

void RegisterButtonTextColorComponent() {
    engine::TypeRegistry::Register<ButtonTextColorComponent>("ButtonTextColorComponent");
}

void ButtonTextColorComponent::Awake() {
    button = gameObject()->GetComponent<engine::Button>();
}

void ButtonTextColorComponent::Update() {
    engine::Button* b = button.Get();
    if (!b) return;
    // False here means that no colour has been applied yet. Without this branch a button that
    // starts out disabled would match the default isButtonState and keep its label uncoloured.
    if (!isFirst) {
        isButtonState = b->interactable();
        SetChangeColor();
        isFirst = true;
    } else if (b->interactable() != isButtonState) {
        isButtonState = b->interactable();
        SetChangeColor();
    }
}

// Finds the button itself if called before Awake. It does not reread the interactable state, so a
// call before the first Update uses the disabled pair.
void ButtonTextColorComponent::SetChangeColor() {
    if (!button) button = gameObject()->GetComponent<engine::Button>();
    if (!button || !objText) return;
    if (isButtonState)
        TextColorComponent::ApplyColors(objText.Get(), color_normal_key, colorOutline_normal_key);
    else
        TextColorComponent::ApplyColors(objText.Get(), color_disable_key, colorOutline_disable_key);
}

void ButtonTextColorComponent::Serialize(engine::Archive& ar) {
    engine::Field(ar, "objText", objText);
    engine::Field(ar, "color_normal_key", color_normal_key);
    engine::Field(ar, "colorOutline_normal_key", colorOutline_normal_key);
    engine::Field(ar, "color_disable_key", color_disable_key);
    engine::Field(ar, "colorOutline_disable_key", colorOutline_disable_key);
}
