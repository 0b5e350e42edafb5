#pragma once

#include "core/TweenBase.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

// Turns its element from `startRot` to `endRot` (degrees about z) each time it is enabled, through the full
// difference, beyond 360 degrees when they differ by more; unscaled time (it turns on during pause). Stops
// when the element is disabled or destroyed.
class TweenRotate : public TweenBase {
  public:
    bool isLocal = true;
    engine::Vec3 startRot{};
    engine::Vec3 endRot{};

    engine::Tween tween;

    void OnEnable() override;
    void OnDisable() override { tween.Kill(); }
    void OnDestroy() override { tween.Kill(); }
    void Serialize(engine::Archive& ar) override;
};
