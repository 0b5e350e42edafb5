/*
 * Handles focus, typing and caret drawing for a text field whose contents are UTF-8. Activation
 * goes through the event system's selection, and OnSelect and OnDeselect switch the focus flag and
 * text input together. While focused, Update passes the frame's typed text to Apply, which edits
 * the string, and Refresh copies the result to the text component and placeholder. An edit ends
 * through OnDeselect, which runs the end-edit handlers, or through OnDisable, which does not.
 */
#include "engine/ui/InputField.h"

#include <algorithm>
#include <cmath>

#include "engine/EngineTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/Archive.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// In UTF-8 the bytes after a character's first have the form 10xxxxxx. The two bytes of é are C3
// A9, and A9 masked with C0 gives 80.
bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Counts first bytes, so é adds one character though it takes two bytes.
size_t CharCount(const std::string& s) {
    return static_cast<size_t>(std::count_if(s.begin(), s.end(), [](char c) { return !IsContinuation(c); }));
}

// Strips the trailing continuation bytes and then the first byte, so no broken character is left
// behind. An empty string stays empty.
void PopChar(std::string& s) {
    while (!s.empty() && IsContinuation(s.back())) s.pop_back();
    if (!s.empty()) s.pop_back();
}

// The first `n` characters of `s`.
std::string CutTo(const std::string& s, size_t n) {
    // Stops at the first byte of character n, counted from 0. Cutting "aébc" to 3 returns "aéb",
    // which is 4 bytes long.
    size_t chars = 0;
    for (size_t i = 0; i < s.size(); ++i)
        if (!IsContinuation(s[i]) && chars++ == n) return s.substr(0, i);
    return s;
}

}  // namespace

void RegisterInputField() {
    TypeRegistry::Register<InputField>("InputField")
        .Method("ActivateInputField", &InputField::ActivateInputField)
        .Method("DeactivateInputField", &InputField::DeactivateInputField);
}

void InputField::SetText(std::string value) {
    text_ = characterLimit > 0 ? CutTo(value, static_cast<size_t>(characterLimit)) : std::move(value);
    Refresh();
}

// Call this after changing text_, or the shown text and the placeholder fall out of step with it.
void InputField::Refresh() {
    if (Text* t = textComponent.Get()) t->SetText(text_);
    if (Graphic* p = placeholder.Get()) p->SetEnabled(text_.empty());
}

void InputField::Awake() {
    // What is typed is shown as typed.
    if (Text* t = textComponent.Get()) t->style().richText = false;
    Refresh();
}

void InputField::ActivateInputField() {
    if (!isActiveAndEnabled()) return;
    EventSystem::Instance().SetSelected(gameObject());
}

// The second branch ends an edit while something else is selected. It does nothing when the field
// has no focus, as OnDeselect returns at once.
void InputField::DeactivateInputField() {
    if (EventSystem::Instance().selected() == gameObject())
        EventSystem::Instance().SetSelected(nullptr);
    else
        OnDeselect();
}

void InputField::OnPointerClick(PointerEventData&) {
    if (interactable && CanvasGroup::InteractableAbove(gameObject())) ActivateInputField();
}

void InputField::OnSelect() {
    if (focused_) return;
    focused_ = true;
    // Restarting the blink here shows the caret from the first moment of focus.
    caretStart_ = Time::unscaledTime();
    Input::Instance().SetTextInputActive(true);
}

void InputField::OnDeselect() {
    if (!focused_) return;
    // Cleared before the handlers run, so a handler that deactivates the field again does not
    // start a second round.
    focused_ = false;
    Input::Instance().SetTextInputActive(false);
    // A handler may change the text, add listeners or destroy this field. The loops therefore work
    // on local copies, and self is tested before each listener so that the rest are skipped once
    // the field is gone.
    const std::string value = text_;
    auto bindings = onEndEdit;
    auto listeners = listeners_;
    Ref<InputField> self(this);
    for (auto& b : bindings) b.Invoke();
    for (auto& l : listeners) {
        if (!self) return;
        l(value);
    }
}

void InputField::OnDisable() {
    // Switched off or destroyed mid-edit: the edit is dropped quietly (the screen around it is going away).
    if (!focused_) return;
    // Clearing the flag before the selection matters: an OnDeselect that follows finds no focus
    // and runs no handlers.
    focused_ = false;
    Input::Instance().SetTextInputActive(false);
    if (EventSystem::Instance().selected() == gameObject()) EventSystem::Instance().SetSelected(nullptr);
}

void InputField::Update() {
    if (focused_ && !Input::textInput().empty()) Apply(Input::textInput());
}

void InputField::Apply(const std::string& typed) {
    for (size_t i = 0; i < typed.size(); ++i) {
        char c = typed[i];
        // Return drops whatever was typed after it. The text is refreshed first, so handlers find
        // the component already up to date.
        if (c == '\n') {
            Refresh();
            DeactivateInputField();
            return;
        }
        if (c == '\b') {
            PopChar(text_);
            continue;
        }
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) continue;
        // The limit is tested at a character's first byte. Continuation bytes of an accepted
        // character must pass, or it would be cut in half when it is the last one allowed.
        if (!IsContinuation(c) && characterLimit > 0 &&
            CharCount(text_) >= static_cast<size_t>(characterLimit)) {
            // Skip the whole character, continuation bytes too.
            while (i + 1 < typed.size() && IsContinuation(typed[i + 1])) ++i;
            continue;
        }
        text_ += c;
    }
    // Keeps the caret visible while typing goes on.
    caretStart_ = Time::unscaledTime();
    Refresh();
}

void InputField::Draw(DrawList& list) {
    Text* t = textComponent.Get();
    Canvas* canvas = Canvas::Of(gameObject());
    if (!focused_ || !t || !t->isActiveAndEnabled() || !canvas || !canvas->enabled()) return;
    if (caretBlinkRate > 0) {
        const double period = 1.0 / caretBlinkRate;
        // The caret shows in the first half of each period. At 0.85 blinks per second that is
        // about 0.59 of 1.18 seconds.
        if (std::fmod(Time::unscaledTime() - caretStart_, period) >= period * 0.5) return;
    }
    const TextStyle& style = t->style();
    const TextLayout& layout = t->layout();
    const Rect rect = t->transform().rect();
    // The end of the last line, placed as TextRenderer::Draw places the layout.
    float endX = 0, lineTop = 0, lineHeight = static_cast<float>(style.size) * 1.2f;
    // An empty text has no runs to measure, so one line of 1.2 times the font size stands in and
    // the caret still has a height and a place.
    const float height = layout.runs.empty() ? lineHeight : layout.height;
    for (const TextRun& r : layout.runs)
        if (r.line == layout.lineCount - 1) {
            endX = std::max(endX, r.x + r.width);
            lineTop = r.y;
            lineHeight = r.height;
        }
    float left = rect.x, top = rect.y + rect.height;
    if (style.horizontal == HorizontalAlign::Center) left = rect.x + (rect.width - layout.width) * 0.5f;
    if (style.horizontal == HorizontalAlign::Right) left = rect.x + rect.width - layout.width;
    // Text 40 high in a rect 100 high puts the top at 70 above the rect's bottom, leaving 30 free
    // on both sides.
    if (style.vertical == VerticalAlign::Middle) top = rect.y + (rect.height + height) * 0.5f;
    if (style.vertical == VerticalAlign::Bottom) top = rect.y + height;
    // Run positions count down from the layout's top while local y points up, hence the
    // subtraction.
    const float x = left + endX, y1 = top - lineTop, y0 = y1 - lineHeight;
    const Affine2 m = t->transform().LocalToWorld();
    const Vec2 corners[4] = {m.Apply({x, y0}), m.Apply({x, y1}), m.Apply({x + caretWidth, y1}),
                             m.Apply({x + caretWidth, y0})};
    list.AddQuad(nullptr, corners, {0, 0, 1, 1}, caretColor, canvas->sortKey());
}

// Focus and listeners added from code are not stored. The text is handled as it is, without the
// cut to characterLimit that SetText makes.
void InputField::Serialize(Archive& ar) {
    Field(ar, "textComponent", textComponent);
    Field(ar, "placeholder", placeholder);
    Field(ar, "text", text_);
    Field(ar, "characterLimit", characterLimit);
    Field(ar, "interactable", interactable);
    Field(ar, "caretColor", caretColor);
    Field(ar, "caretWidth", caretWidth);
    Field(ar, "caretBlinkRate", caretBlinkRate);
    Field(ar, "onEndEdit", onEndEdit);
}

}  // namespace engine
