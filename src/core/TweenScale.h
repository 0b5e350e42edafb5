#pragma once

#include "core/TweenBase.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

// Scales its element from `startScale` to `endScale` (x and y; z stays 1) each time it is enabled, on
// unscaled time. Stops when the element is disabled or destroyed.
class TweenScale : public TweenBase {
  public:
    engine::Vec3 startScale{1, 1, 1};
    engine::Vec3 endScale{1, 1, 1};

    engine::Tween tween;

    void OnEnable() override;
    void OnDisable() override { tween.Kill(); }
    void OnDestroy() override { tween.Kill(); }
    void Serialize(engine::Archive& ar) override;
};
