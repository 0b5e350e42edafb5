#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"

// A pointing arrow's endless bounce: up by `addY` and back (0.5 s each), then a squash and back (0.15 s
// each), at time scale `speed`, from the rest height and scale the element has in its template. Restarts
// from rest on every enable; stops when disabled or destroyed.
class TweenArrow : public engine::Component {
  public:
    float speed = 1;
    float addY = 30;
    engine::Sequence sequence;
    float initPosY = 0;
    engine::Vec2 initScale{1, 1};

    // Takes the current local height as the new rest height.
    void SetInitPosY();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { sequence.Kill(); }
    void Serialize(engine::Archive& ar) override;
};
