#pragma once

#include <functional>
#include <vector>

#include "engine/data/TypeRegistry.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Graphic;

// A clickable widget. A click runs the bindings set in the template (a method by name, with an optional
// int or string argument), then the listeners added in code. While not `interactable` (or inside a canvas
// group that is not) it ignores the pointer, though it still takes the tap from what lies below. Its state
// tints the target graphic (its own graphic when unset) without touching that graphic's colour:
// `normalColor` at rest, `pressedColor` while pressed with the pointer over it, `disabledColor` while not
// interactable.
class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler,
               public IPointerEnterHandler,
               public IPointerExitHandler {
  public:
    Ref<Graphic> targetGraphic;
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    std::vector<MethodBinding> onClick;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool value);
    void AddListener(std::function<void()> fn) { listeners_.push_back(std::move(fn)); }
    void RemoveAllListeners() { listeners_.clear(); }
    // Runs the bindings and listeners as a click would (tests, keyboard shortcuts).
    void Click();
    bool isPressed() const { return pressed_ && over_; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;

    void Awake() override;
    void OnEnable() override { ApplyTint(); }
    void OnDisable() override;
    void Serialize(Archive& ar) override;

  private:
    void ApplyTint();
    bool CanAct() const;
    bool interactable_ = true;
    bool pressed_ = false, over_ = false;
    std::vector<std::function<void()>> listeners_;
};

}  // namespace engine
