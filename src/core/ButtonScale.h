#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class Button;
}

// Press feedback for the button on the same object: the target shrinks to `pressed` times its rest scale
// while the finger is down on it, grows back when the finger slides off or lifts, and shrinks again when it
// slides back on. Unscaled time, so buttons answer during pause; the button's interactable state is not
// consulted. Without a button on its object the component removes itself.
class ButtonScale : public engine::Component,
                    public engine::IPointerDownHandler,
                    public engine::IPointerUpHandler,
                    public engine::IPointerEnterHandler,
                    public engine::IPointerExitHandler {
  public:
    // Scaled object; this one when unset.
    engine::Ref<engine::GameObject> tweenTarget;
    engine::Vec3 pressed{0.9f, 0.9f, 1};
    float duration = 0.1f;
    engine::Vec3 mScale{1, 1, 1};
    bool isInit = false;
    bool isPress = false;
    engine::Ref<engine::Button> button;
    engine::Tween tweenerCore;

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnPointerEnter(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override { tweenerCore.Kill(); }
    void Serialize(engine::Archive& ar) override;

  private:
    void AnimateTo(engine::Vec3 goal);
    engine::Vec3 PressedScale() const;
};
