#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class Button;
}

// For buttons inside a scroll list: a drag that begins on the button scrolls the list (the pointer events
// are handed on to the list above) and switches the button off for the drag, so lifting the finger after
// a drag is not a tap. The button is always switched back on when the drag ends or the element goes away.
class Orvel_ScrollTouch : public engine::Component,
                          public engine::IPointerDownHandler,
                          public engine::IPointerUpHandler,
                          public engine::IInitializePotentialDragHandler,
                          public engine::IDragHandler,
                          public engine::IBeginDragHandler,
                          public engine::IEndDragHandler {
  public:
    engine::Ref<engine::Button> button;

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnInitializePotentialDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;

    void Start() override;
    void OnDisable() override;

  private:
    void Restore();
    bool switchedOff_ = false;
};
