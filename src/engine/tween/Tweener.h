#pragma once

#include "engine/tween/TweenCore.h"

namespace engine::detail {

// One tween over a value: start-up takes its start value, `Render` shows one moment of one play.
class Tweener : public TweenCore {
  public:
    void GotoTime(double t, const TweenContext& ctx) override;
    void Rewind() override {
        if (started && TargetsAlive()) Render(0, 0);
    }

  protected:
    virtual void Startup() = 0;
    // `t` in [0, 1] of the play (already mirrored for yo-yo back plays); `plays` is the number of earlier
    // plays an incremental tween builds on.
    virtual void Render(float t, int plays) = 0;
};

}  // namespace engine::detail
