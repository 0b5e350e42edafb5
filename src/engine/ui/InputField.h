#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Renderable.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Text;
class Graphic;

// A one-line text entry for the developer tools. A tap focuses it (it becomes the event system's selection
// and text input goes on); typed text is appended at the end, where a blinking caret is drawn; backspace
// removes the last character; return, or a press anywhere outside the field, ends the edit, which runs
// the end-edit bindings and listeners. `textComponent` shows the text (rich-text tags shown as typed);
// `placeholder` is enabled exactly while the text is empty.
class InputField : public Renderable,
                   public IPointerClickHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
  public:
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    int characterLimit = 0;  // characters (not bytes); 0: no limit
    bool interactable = true;
    Color caretColor{0.1f, 0.1f, 0.1f, 1};
    float caretWidth = 3;          // canvas units
    float caretBlinkRate = 0.85f;  // blinks per second; 0: always shown
    std::vector<MethodBinding> onEndEdit;

    const std::string& text() const { return text_; }
    // Replaces the text (cut to the limit) without ending an edit.
    void SetText(std::string value);
    bool isFocused() const { return focused_; }
    void ActivateInputField();
    // Ends the edit (when focused): end-edit handlers run with the text.
    void DeactivateInputField();
    void AddEndEditListener(std::function<void(const std::string&)> fn) {
        listeners_.push_back(std::move(fn));
    }

    void OnPointerClick(PointerEventData& e) override;
    void OnSelect() override;
    void OnDeselect() override;
    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void Draw(DrawList& list) override;
    void Serialize(Archive& ar) override;

  private:
    void Apply(const std::string& typed);
    void Refresh();

    std::string text_;
    bool focused_ = false;
    double caretStart_ = 0;
    std::vector<std::function<void(const std::string&)>> listeners_;
};

}  // namespace engine
