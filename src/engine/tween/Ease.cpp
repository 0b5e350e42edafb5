/*
 * Maps linear progress to eased progress through one switch, keeping no state between calls. Many
 * in-out curves are made by InOut from their in-curve, and the bounce curves all derive from
 * OutBounce; the rest are closed formulas. The exponential and elastic curves pin their end
 * points, because the formulas alone can miss 0 or 1 slightly.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace engine {
namespace {

constexpr float kPiF = 3.14159265358979323846f;
// With this constant InBack dips to about -0.1 near t = 0.42.
constexpr float kBack = 1.70158f;
// InOut halves its curve, so a larger constant is needed to keep the dip at about 0.1.
constexpr float kBackInOut = kBack * 1.525f;
// The sine argument runs on 10 * t, so one swing lasts 3 / 10 = 0.3 of the play.
constexpr float kElastic = 2 * kPiF / 3;
constexpr float kElasticInOut = 2 * kPiF / 4.5f;

// Four parabolas of equal steepness that meet at 1, with low points at 0, 0.75, 0.9375 and
// 0.984375. For t = 0.5 the second applies: t becomes about -0.045, giving 0.016 + 0.75 = 0.766.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// In-out from an in-ease: the first half plays `in` at double speed, the second its mirror.
template <class In>
float InOut(float t, In in) {
    // With in(x) = x * x, t = 0.25 gives 0.25 / 2 = 0.125 and t = 0.75 gives 1 - 0.125 = 0.875.
    return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

}  // namespace

float EaseValue(Ease ease, float t) {
    using std::pow;
    switch (ease) {
        case Ease::Unset:
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kPiF / 2);
        case Ease::OutSine:
            return std::sin(t * kPiF / 2);
        case Ease::InOutSine:
            return -(std::cos(kPiF * t) - 1) / 2;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad:
            return InOut(t, [](float x) { return x * x; });
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1 - pow(1 - t, 3.0f);
        case Ease::InOutCubic:
            return InOut(t, [](float x) { return x * x * x; });
        case Ease::InQuart:
            return pow(t, 4.0f);
        case Ease::OutQuart:
            return 1 - pow(1 - t, 4.0f);
        case Ease::InOutQuart:
            return InOut(t, [](float x) { return pow(x, 4.0f); });
        case Ease::InQuint:
            return pow(t, 5.0f);
        case Ease::OutQuint:
            return 1 - pow(1 - t, 5.0f);
        case Ease::InOutQuint:
            return InOut(t, [](float x) { return pow(x, 5.0f); });
        case Ease::InExpo:
            // At t = 0 the power is still 2^-10, about 0.001, so 0 is returned outright.
            return t <= 0 ? 0 : pow(2.0f, 10 * t - 10);
        case Ease::OutExpo:
            return t >= 1 ? 1 : 1 - pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            if (t <= 0) return 0;
            if (t >= 1) return 1;
            return t < 0.5f ? pow(2.0f, 20 * t - 10) / 2 : (2 - pow(2.0f, -20 * t + 10)) / 2;
        case Ease::InCirc:
            // fmax keeps a t slightly beyond 1 from handing sqrt a negative number, which would
            // yield NaN.
            return 1 - std::sqrt(std::fmax(0.0f, 1 - t * t));
        case Ease::OutCirc:
            return std::sqrt(std::fmax(0.0f, 1 - (t - 1) * (t - 1)));
        case Ease::InOutCirc:
            return InOut(t, [](float x) { return 1 - std::sqrt(std::fmax(0.0f, 1 - x * x)); });
        case Ease::InElastic:
            if (t <= 0) return 0;
            if (t >= 1) return 1;
            return -pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * kElastic);
        case Ease::OutElastic:
            if (t <= 0) return 0;
            if (t >= 1) return 1;
            return pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * kElastic) + 1;
        case Ease::InOutElastic:
            if (t <= 0) return 0;
            if (t >= 1) return 1;
            // Both halves give 0.5 at t = 0.5, where the sine is -1, so the curve has no step
            // there.
            return t < 0.5f ? -(pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * kElasticInOut)) / 2
                            : pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * kElasticInOut) / 2 + 1;
        case Ease::InBack:
            return (kBack + 1) * t * t * t - kBack * t * t;
        case Ease::OutBack:
            // The base is negative for t below 1; pow accepts that because the exponents are whole
            // numbers.
            return 1 + (kBack + 1) * pow(t - 1, 3.0f) + kBack * pow(t - 1, 2.0f);
        case Ease::InOutBack:
            return InOut(t, [](float x) { return (kBackInOut + 1) * x * x * x - kBackInOut * x * x; });
        case Ease::InBounce:
            return 1 - OutBounce(1 - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return InOut(t, [](float x) { return 1 - OutBounce(1 - x); });
    }
    // Reached when the value matches no enumerator; it then plays as linear.
    return t;
}

}  // namespace engine
