#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

namespace engine {

class Object;

namespace detail {
class TweenCore;
}

// A handle to a running tween (or sequence). Handles are cheap to copy; once the tween has completed or
// was killed every call on its handle does nothing and `IsActive` is false.
//
// A tween starts on the manager's next update (after Update and the routines of the frame it was made in)
// with the settings given by then:
//
//   TransformTween::MoveLocal(tr, {0, 3, 0}, 0.5f).SetEase(Ease::InOutQuad).OnComplete([] { ... });
//
// Targets. A tween has a target: what `TweenManager::KillTarget` matches exactly, and what it dies with,
// silently, when that object or component is destroyed. The getter and setter are never called once the
// target is gone, so they may capture it by plain pointer. A null target makes a free value; `SetLink`
// ties any tween to one more object's lifetime.
//
// Rendering widgets add their targets in one line each, for instance an image's alpha:
//   Tween::ToFloat(img, [img] { return img->color().a; }, [img](float a) { img->SetAlpha(a); }, 0, 0.3f);
class Tween {
  public:
    Tween() = default;

    static Tween ToFloat(Object* target, std::function<float()> get, std::function<void(float)> set,
                         float end, float duration);
    // Interpolates in floats and hands the setter the value rounded to the nearest integer.
    static Tween ToInt(Object* target, std::function<int()> get, std::function<void(int)> set, int end,
                       float duration);
    static Tween ToVec2(Object* target, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end,
                        float duration);
    static Tween ToVec3(Object* target, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end,
                        float duration);
    static Tween ToColor(Object* target, std::function<Color()> get, std::function<void(Color)> set,
                         Color end, float duration);
    // A free value from `from` to `to`, handed to `onValue` on every update (a timer when it is ignored).
    static Tween Value(float from, float to, float duration, std::function<void(float)> onValue);
    static Tween ValueInt(int from, int to, float duration, std::function<void(int)> onValue);

    // Hands a record of another tween kind to the manager (engine code that adds kinds: jumps, shakes).
    static Tween Adopt(std::shared_ptr<detail::TweenCore> core) { return Tween(std::move(core)); }

    // Settings. They take effect when the tween starts; later changes are not guaranteed.
    Tween& SetId(std::string id);
    // Seconds before the first play; the start value is taken when it ends, unless `From` gave one.
    Tween& SetDelay(float seconds);
    // `Ease::Unset` is the manager's default ease, which every new tween has unless told otherwise.
    Tween& SetEase(Ease ease);
    // Number of plays: -1 endless, 0 and 1 once.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // The end value is taken relative to the start value.
    Tween& SetRelative(bool relative = true);
    // Unscaled time: runs on at time scale 0 (pause) and ignores speed-ups.
    Tween& SetUnscaled(bool unscaled = true);
    // Multiplies this tween's own time (a sequence's children follow the sequence's).
    Tween& SetTimeScale(float scale);
    // The duration given at creation is a speed in units per second: the play lasts the distance between
    // the start value (taken when it starts) and the end value, divided by that speed.
    Tween& SetSpeedBased(bool speedBased = true);
    // Dies silently with `object` as well as with its target.
    Tween& SetLink(Object* object);
    // Sets what kill-by-target matches (for sequences and free values, which have none of their own). The
    // tween also dies with it.
    Tween& SetTarget(Object* target);
    // An explicit start value, shown at once, even when a delay holds the play back.
    Tween& From(float start);
    Tween& From(Vec2 start);
    Tween& From(Vec3 start);
    Tween& From(Color start);
    // Callbacks run after the manager's update pass, in the order the tweens were updated, never during it:
    // they may kill or create tweens freely. A killed tween raises neither.
    Tween& OnUpdate(std::function<void()> fn);    // every update that moved it
    Tween& OnComplete(std::function<void()> fn);  // once, when its last play ends; never on a kill

    // Stops it where it is, without its on-complete.
    void Kill();
    void Pause();
    void Play();
    // Neither completed nor killed (nor dead with its target).
    bool IsActive() const;
    bool IsPlaying() const;
    // For routines: `co_await tween.WaitForEnd();` resumes once it completed, was killed or died with its
    // target (at once for an empty handle).
    WaitUntil WaitForEnd() const;

  protected:
    explicit Tween(std::shared_ptr<detail::TweenCore> core);
    std::shared_ptr<detail::TweenCore> Lock() const { return core_.lock(); }

    std::weak_ptr<detail::TweenCore> core_;

    friend class Sequence;
};

}  // namespace engine
