/*
 * Looks up colours by key in the shared colour asset and paints them on a label. The instance
 * setters store their keys first and then go through the argument-free SetChangeColor, which hands
 * both keys to the static ApplyColors. Start only begins a routine; the first colouring happens
 * when its wait ends, with the keys held at that moment.
 */
#include "core/TextColorComponent.h"

#include "core/CoreTypes.h"
#include "core/GameResources.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Text.h"

namespace {

engine::Color LookUp(const std::string& key) {
    const GameColorData* data = GameResources::GetColorData();
    if (!data) {
        engine::LogErrorOnce("colorkeys", "no colour asset: every colour key is white");
        return engine::Color::White();
    }
    ColorRGBA c = data->GetColor(key);
    return {c.r, c.g, c.b, c.a};
}
}  // namespace

void RegisterTextColorComponent() {
    engine::TypeRegistry::Register<TextColorComponent>("TextColorComponent");
}

void TextColorComponent::ApplyColors(engine::GameObject* label, const std::string& key,
                                     const std::string& outlineKey) {
    engine::Text* text = label ? label->GetComponent<engine::Text>() : nullptr;
    if (!text) return;
    text->color = LookUp(key);
    // Without an outline width the outline key is not looked up and the stored outline colour
    // stays as it was.
    if (text->style().outlineWidth > 0) text->style().outlineColor = LookUp(outlineKey);
    text->SetEnabled(false);
    text->SetEnabled(true);
}

void TextColorComponent::SetChangeColor() {
    ApplyColors(gameObject(), color_key, colorOutline_key);
}

void TextColorComponent::SetChangeColor(const std::string& key) {
    color_key = key;
    SetChangeColor();
}

void TextColorComponent::SetChangeColor(const std::string& key, const std::string& outlineKey) {
    color_key = key;
    colorOutline_key = outlineKey;
    SetChangeColor();
}

void TextColorComponent::SetChangeColor_Outline(const std::string& key) {
    colorOutline_key = key;
    SetChangeColor();
}

void TextColorComponent::Start() {
    StartRoutine(WaitForStartup());
}

engine::Routine TextColorComponent::WaitForStartup() {
    // An unset query counts as complete. It is tested first because calling an empty std::function
    // throws std::bad_function_call.
    co_await engine::WaitUntil{[] { return !startupComplete_ || startupComplete_(); }};
    SetChangeColor();
}

void TextColorComponent::Serialize(engine::Archive& ar) {
    engine::Field(ar, "color_key", color_key);
    engine::Field(ar, "colorOutline_key", colorOutline_key);
}
