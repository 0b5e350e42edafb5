#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

// Colours a button's label by one pair of colour keys while the button is interactable and another while
// it is not, re-colouring in the frame after the state changes (and only then).
class ButtonTextColorComponent : public engine::Component {
  public:
    engine::Ref<engine::GameObject> objText;
    std::string color_normal_key;
    std::string colorOutline_normal_key;
    std::string color_disable_key;
    std::string colorOutline_disable_key;
    engine::Ref<engine::Button> button;
    bool isButtonState = false;
    bool isFirst = false;

    // Applies the pair of keys for the state last seen.
    void SetChangeColor();

    void Awake() override;
    void Update() override;
    void Serialize(engine::Archive& ar) override;
};
