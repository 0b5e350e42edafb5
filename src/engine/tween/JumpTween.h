#pragma once

#include "engine/tween/ValueTween.h"

namespace engine::detail {

// A move to the end point with `jumps` parabolic hops of height `power` along +y on the way.
class JumpTween : public ValueTween<Vec3> {
  public:
    JumpTween(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float power, int jumps)
        : ValueTween(std::move(get), std::move(set), end), power_(power), jumps_(jumps < 1 ? 1 : jumps) {}

  protected:
    Vec3 Value(float t, int plays) const override;

  private:
    float power_;
    int jumps_;
};

}  // namespace engine::detail
