#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

namespace engine::detail {

class TweenCore;

// Float durations add up inexactly (0.2f + 0.05f > 0.25f): moments this close count as reached.
constexpr double kTweenTimeEpsilon = 1e-6;

// A start value handed to `Tween::From`.
using TweenValue = std::variant<float, Vec2, Vec3, Color>;

// A callback owed by the update pass; the manager runs them after the pass, skipping those whose tween was
// killed in the meantime.
struct TweenEvent {
    enum class Kind { Update, Complete, Callback };
    std::shared_ptr<TweenCore> root;  // keeps the records alive until delivery
    TweenCore* node;
    Kind kind;
    const std::function<void()>* callback;  // Callback only: owned by `node`
};

struct TweenContext {
    std::vector<TweenEvent>* events;
    const std::shared_ptr<TweenCore>* root;  // the manager's entry, alive for the whole pass
    bool silent = false;                     // backward passes of a yo-yo sequence raise no callbacks
    void Push(TweenCore* node, TweenEvent::Kind kind, const std::function<void()>* cb = nullptr) const {
        if (!silent && events) events->push_back({*root, node, kind, cb});
    }
};

// What the manager runs: one tween or one sequence. Handles (`Tween`) point at these weakly.
class TweenCore {
  public:
    virtual ~TweenCore() = default;

    // Settings.
    std::string id;
    Ref<Object> target;  // what kill-by-target matches; the tween dies with it
    bool hasTarget = false;
    Ref<Object> link;  // a second object the tween dies with
    bool hasLink = false;
    float delay = 0;
    float duration = 0;  // of one play; a speed until start-up for speed-based tweens
    Ease ease = Ease::Linear;
    int loops = 1;  // -1 endless
    LoopType loopType = LoopType::Restart;
    bool relative = false;
    bool unscaled = false;
    bool speedBased = false;
    float timeScale = 1;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;

    // State.
    bool killed = false;
    bool paused = false;
    bool started = false;   // start values taken (after the delay)
    bool touched = false;   // the manager or a sequence has advanced it
    bool complete = false;  // every loop played (for a sequence's child: in the current loop of the parent)
    double position = 0;    // seconds since it began, delay included
    TweenCore* parent = nullptr;
    const Object* watchedTarget = nullptr;  // keys the manager indexes it under
    const Object* watchedLink = nullptr;

    bool TargetsAlive() const { return (!hasTarget || target) && (!hasLink || link); }
    // Killed, or inside a killed sequence.
    bool Dead() const {
        for (const TweenCore* p = this; p; p = p->parent)
            if (p->killed) return true;
        return false;
    }
    const TweenCore* Root() const {
        const TweenCore* p = this;
        while (p->parent) p = p->parent;
        return p;
    }
    double FullDuration() const {
        if (loops < 0) return std::numeric_limits<double>::infinity();
        return static_cast<double>(delay) + static_cast<double>(duration) * loops;
    }

    // Shows the state at `t` seconds since it began (delay included), raising its callbacks.
    virtual void GotoTime(double t, const TweenContext& ctx) = 0;
    // Back to "not yet played" for a new loop of the parent sequence; values untouched.
    virtual void ResetPlay() {
        position = 0;
        complete = false;
    }
    // Shows the start state again (restart loops of a parent sequence).
    virtual void Rewind() = 0;
    // Takes an explicit start value and shows it at once; false when the value does not fit.
    virtual bool SetFrom(const TweenValue&) { return false; }
};

// Fills in what every new tween starts with: its duration, its target and the manager's default ease.
void InitCore(TweenCore& core, Object* target, float duration);

}  // namespace engine::detail
