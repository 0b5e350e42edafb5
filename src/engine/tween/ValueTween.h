/*
 * Moves a float, Vec2, Vec3 or Color from a start to an end through a getter and a setter.
 * `Startup` settles start, end and change, and must run before `Render`, which reads them. Each
 * render computes the value afresh from the start instead of adding to the last one, so moments
 * can be shown in any order without drift. The overloads at the top let one template do this
 * arithmetic for all four kinds.
 */
#pragma once

#include <cmath>
#include <functional>
#include <utility>

#include "engine/Log.h"
#include "engine/tween/Tweener.h"

namespace engine::detail {

// Arithmetic the value tweens need, for every value kind.
inline float TweenAdd(float a, float b) {
    return a + b;
}
inline Vec2 TweenAdd(Vec2 a, Vec2 b) {
    return a + b;
}
inline Vec3 TweenAdd(Vec3 a, Vec3 b) {
    return a + b;
}
inline Color TweenAdd(Color a, Color b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}
inline float TweenSub(float a, float b) {
    return a - b;
}
inline Vec2 TweenSub(Vec2 a, Vec2 b) {
    return a - b;
}
inline Vec3 TweenSub(Vec3 a, Vec3 b) {
    return a - b;
}
inline Color TweenSub(Color a, Color b) {
    return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
}
inline float TweenScale(float a, float s) {
    return a * s;
}
inline Vec2 TweenScale(Vec2 a, float s) {
    return a * s;
}
inline Vec3 TweenScale(Vec3 a, float s) {
    return a * s;
}
inline Color TweenScale(Color a, float s) {
    return {a.r * s, a.g * s, a.b * s, a.a * s};
}
inline float TweenLength(float a) {
    return std::fabs(a);
}
inline float TweenLength(Vec2 a) {
    return a.Length();
}
inline float TweenLength(Vec3 a) {
    return a.Length();
}
inline float TweenLength(Color a) {
    return std::sqrt(a.r * a.r + a.g * a.g + a.b * a.b + a.a * a.a);
}

// Returns false and leaves `out` as it was when the variant holds a type that does not fit.
template <class T>
bool TweenValueAs(const TweenValue& v, T& out) {
    if (const T* p = std::get_if<T>(&v)) {
        out = *p;
        return true;
    }
    // A Vec2 is also taken for a Vec3 tween, through the conversion between them; the reverse is
    // refused.
    if constexpr (std::is_same_v<T, Vec3>) {
        if (const Vec2* p = std::get_if<Vec2>(&v)) {
            out = *p;
            return true;
        }
    }
    return false;
}

// A tween of one value read and written through a getter and a setter. The manager calls them only while
// the target lives.
template <class T>
class ValueTween : public Tweener {
  public:
    ValueTween(std::function<T()> get, std::function<void(T)> set, T end)
        : get_(std::move(get)), set_(std::move(set)), endGiven_(end) {}

    // Writes the value to a living target at once, so it shows before the first render. On a type
    // mismatch nothing changes.
    bool SetFrom(const TweenValue& v) override {
        T value{};
        if (!TweenValueAs(v, value)) return false;
        from_ = value;
        hasFrom_ = true;
        if (TargetsAlive() && set_) set_(value);
        return true;
    }

  protected:
    void Startup() override {
        start_ = hasFrom_ ? from_ : (get_ ? get_() : T{});
        // For a relative tween the given end is an offset: start 3 and given 5 end at 8.
        end_ = relative ? TweenAdd(start_, endGiven_) : endGiven_;
        change_ = TweenSub(end_, start_);
        if (speedBased) {
            // Until here `duration` holds the speed; it is replaced by the time the distance
            // takes. A change of length 10 at speed 5 gives 2.
            float speed = duration;
            if (speed <= 0) {
                LogError("a speed-based tween has a speed of 0 or less; it ends at once");
                duration = 0;
            } else {
                duration = TweenLength(change_) / speed;
            }
        }
    }
    void Render(float t, int plays) override {
        if (set_) set_(Value(t, plays));
    }
    virtual T Value(float t, int plays) const {
        // Each earlier play adds one whole change: start 0, change 10, two plays and an eased 0.5
        // give 25.
        return TweenAdd(start_, TweenScale(change_, static_cast<float>(plays) + EaseValue(ease, t)));
    }

    std::function<T()> get_;
    std::function<void(T)> set_;
    T endGiven_;
    T from_{};
    bool hasFrom_ = false;
    T start_{};
    T end_{};
    T change_{};
};

}  // namespace engine::detail
