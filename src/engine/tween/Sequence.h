#pragma once

#include <functional>

#include "engine/tween/Tween.h"

namespace engine {

// A timeline of tweens, intervals and callbacks, itself a tween: it has an id, a delay, loops (restart or
// yo-yo), its own time scale, scaled or unscaled time, on-update and on-complete, and is killed, paused and
// awaited like one.
//
//   Sequence s = Sequence::Create();
//   s.Append(TransformTween::MoveLocalY(tr, y + 30, 0.5f).SetEase(Ease::OutQuad));
//   s.Join(TransformTween::Scale(tr, {1.2f, 0.8f, 1}, 0.5f));
//   s.AppendInterval(1).AppendCallback([] { ... });
//   s.SetLoops(-1).SetTimeScale(speed);
//
// Only fresh tweens can be placed (not yet updated, not in another sequence, not speed-based), and only
// until the sequence first updates. A child starts (takes its start value) when the timeline reaches it; its
// delay shifts its place; an endless child plays once. A child whose target is destroyed is skipped; the rest
// plays on.
class Sequence : public Tween {
  public:
    Sequence() = default;
    static Sequence Create();

    // At the end of the timeline so far.
    Sequence& Append(Tween tween);
    // At the same time as the child placed last.
    Sequence& Join(Tween tween);
    Sequence& Insert(float at, Tween tween);
    Sequence& AppendInterval(float seconds);
    // Runs after the update pass in which the timeline reaches it (on every forward play).
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float at, std::function<void()> callback);

    // Seconds of one play.
    float Duration() const;

  private:
    explicit Sequence(std::shared_ptr<detail::TweenCore> core) : Tween(std::move(core)) {}
    bool Place(Tween& tween, double at, const char* what);
};

}  // namespace engine
