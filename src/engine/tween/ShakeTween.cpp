/*
 * Startup draws a random path of offsets once, and Value then walks it, adding the current offset
 * to the start position. The path is fixed for the play, so equal progress gives equal positions.
 */
#include "engine/tween/ShakeTween.h"

#include <algorithm>
#include <cmath>

#include "engine/Random.h"

namespace engine::detail {

void ShakeTween::Startup() {
    relative = false;
    speedBased = false;
    ValueTween::Startup();
    end_ = start_;
    change_ = Vec3{};
    // A vibrato of 10 over 0.5 seconds gives 5 points. At least 2 are kept, so the decay below
    // never divides by zero.
    int count = std::max(2, static_cast<int>(static_cast<float>(vibrato_) * duration));
    float spread = std::clamp(randomness_, 0.0f, 180.0f);
    points_.assign(static_cast<size_t>(count), Vec2{});
    float angle = Random::Range(0.0f, 360.0f);
    // Stops before the last point, which stays zero and brings the shake home.
    for (int i = 0; i + 1 < count; ++i) {
        if (i > 0) angle = angle - 180 + Random::Range(-spread, spread);
        float decay = fadeOut_ ? static_cast<float>(count - 1 - i) / static_cast<float>(count - 1) : 1.0f;
        float r = angle * kDeg2Rad;
        points_[static_cast<size_t>(i)] = {std::cos(r) * strength_.x * decay,
                                           std::sin(r) * strength_.y * decay};
    }
}

Vec3 ShakeTween::Value(float t, int /*plays*/) const {
    if (points_.empty()) return start_;
    // Equal time per leg; the ease shapes each leg.
    float s = Clamp01(t) * static_cast<float>(points_.size());
    // At t = 1 the index would be one past the end; the cap leaves the last leg with local = 1.
    size_t leg = std::min(static_cast<size_t>(s), points_.size() - 1);
    float local = s - static_cast<float>(leg);
    Vec2 from = leg == 0 ? Vec2{} : points_[leg - 1];
    Vec2 offset = Vec2::Lerp(from, points_[leg], EaseValue(ease, local));
    return {start_.x + offset.x, start_.y + offset.y, start_.z};
}

}  // namespace engine::detail
