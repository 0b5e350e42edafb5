#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"

class PegManager;

// The board's touch area: a raycast target over the board whose pointer events aim and launch the ball.
// Widgets drawn above it (the HUD's buttons) take their own touches first.
class PegTouchArea : public engine::Component,
                     public engine::IPointerDownHandler,
                     public engine::IPointerMoveHandler,
                     public engine::IPointerUpHandler {
  public:
    engine::Ref<PegManager> pegManager;

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerMove(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void Serialize(engine::Archive& ar) override;

  private:
    PegManager* Manager() const;
};
