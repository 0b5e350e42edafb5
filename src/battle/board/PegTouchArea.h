#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

class PegManager;

// The board's touch area: an invisible raycast target over the board whose pointer events aim and launch
// the ball. Widgets drawn above it (the HUD's buttons) take their own touches first.
class PegTouchArea : public engine::Graphic,
                     public engine::IPointerDownHandler,
                     public engine::IPointerMoveHandler,
                     public engine::IPointerUpHandler {
  public:
    engine::Ref<PegManager> pegManager;

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerMove(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void Serialize(engine::Archive& ar) override;

  protected:
    void DrawGraphic(engine::DrawList&, engine::DrawSort, engine::Color) override {}

  private:
    PegManager* Manager() const;
};
