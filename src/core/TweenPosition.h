#pragma once

#include "core/TweenBase.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

// Moves its element from `startPos` to `endPos` each time it is enabled, on scaled time; stops when the
// element is disabled or destroyed. Local position by default, the anchored position (x, y) on its canvas
// with `isAnchorPos`, the world position when `isLocalPos` is off.
class TweenPosition : public TweenBase {
  public:
    bool isLocalPos = true;
    bool isAnchorPos = false;
    engine::Vec3 startPos{};
    engine::Vec3 endPos{};

    engine::Tween tweenPos;
    engine::Tween tweenAnchorPos;

    void OnEnable() override;
    void OnDisable() override { Stop(); }
    void OnDestroy() override { Stop(); }
    void Serialize(engine::Archive& ar) override;

  private:
    void Stop();
};
