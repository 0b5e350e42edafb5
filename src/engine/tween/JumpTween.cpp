#include "engine/tween/JumpTween.h"

#include <cmath>

namespace engine::detail {

Vec3 JumpTween::Value(float t, int plays) const {
    float e = EaseValue(ease, t);
    Vec3 v = ValueTween::Value(t, plays);
    // Each hop is the parabola 4p(1 - p) over its share of the eased progress.
    float along = Clamp01(e) * static_cast<float>(jumps_);
    float p = along - std::floor(along);
    if (along >= static_cast<float>(jumps_)) p = 0;
    v.y += power_ * 4 * p * (1 - p);
    return v;
}

}  // namespace engine::detail
