#pragma once

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

class Transform;

// Tweens of a transform. Their target is the transform's object: `TweenManager::KillTarget(object)` (or
// the transform) kills them, and they die with it. Rotations are degrees about z and are not wrapped: 0 to
// -360 turns once, 0 to 720 twice.
class TransformTween {
  public:
    // World position.
    static Tween Move(Transform& t, Vec3 end, float duration);
    static Tween MoveX(Transform& t, float end, float duration);
    static Tween MoveY(Transform& t, float end, float duration);
    static Tween MoveLocal(Transform& t, Vec3 end, float duration);
    static Tween MoveLocalX(Transform& t, float end, float duration);
    static Tween MoveLocalY(Transform& t, float end, float duration);
    // The rect's anchored position (UI).
    static Tween MoveAnchored(Transform& t, Vec2 end, float duration);
    static Tween MoveAnchoredX(Transform& t, float end, float duration);
    static Tween MoveAnchoredY(Transform& t, float end, float duration);
    static Tween Rotate(Transform& t, float endDegrees, float duration);
    static Tween RotateLocal(Transform& t, float endDegrees, float duration);
    static Tween Scale(Transform& t, Vec3 end, float duration);
    static Tween ScaleX(Transform& t, float end, float duration);
    static Tween ScaleY(Transform& t, float end, float duration);
    // The rect's size delta (UI).
    static Tween Size(Transform& t, Vec2 end, float duration);
    // Moves to `end` (world or local) in `jumps` hops of height `power` along y.
    static Tween Jump(Transform& t, Vec3 end, float power, int jumps, float duration);
    static Tween JumpLocal(Transform& t, Vec3 end, float power, int jumps, float duration);
    // Shakes the local position around where it is when the shake starts, and ends there. `strength` is the
    // largest offset per axis, `vibrato` the direction changes per second, `randomness` (0 to 180 degrees)
    // how far each change strays from straight back.
    static Tween ShakePosition(Transform& t, float duration, Vec3 strength, int vibrato = 10,
                               float randomness = 90, bool fadeOut = true);
};

}  // namespace engine
