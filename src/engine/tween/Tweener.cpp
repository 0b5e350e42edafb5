/*
 * Turns elapsed time into a loop number and a fraction of that loop, renders the result and queues
 * callbacks, taking start values once the delay has passed.
 */
#include "engine/tween/Tweener.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {

void Tweener::GotoTime(double t, const TweenContext& ctx) {
    position = t;
    if (t + kTweenTimeEpsilon < delay) return;
    if (!started) {
        started = true;
        Startup();
    }
    double play = std::max(0.0, t - delay);
    int loop = 0;
    float local = 0;
    bool done = false;
    if (duration <= 0) {
        loop = loops > 0 ? loops - 1 : 0;
        local = 1;
        done = true;
    } else if (loops > 0 && play + kTweenTimeEpsilon >= static_cast<double>(duration) * loops) {
        loop = loops - 1;
        local = 1;
        done = true;
    } else {
        // With plays of 2 s, 5 s gives q = 2.5: loop 2, local 0.5.
        double q = play / duration;
        double whole = std::floor(q);
        loop = static_cast<int>(whole);
        local = static_cast<float>(q - whole);
    }
    // Odd loops run backward: loop 1 at local 0.25 renders 0.75.
    bool back = loopType == LoopType::Yoyo && (loop % 2) == 1;
    Render(back ? 1 - local : local, loopType == LoopType::Incremental ? loop : 0);
    if (onUpdate) ctx.Push(this, TweenEvent::Kind::Update);
    // Going past the end again raises no second completion.
    if (done && !complete) {
        complete = true;
        if (onComplete) ctx.Push(this, TweenEvent::Kind::Complete);
    }
}

}  // namespace engine::detail
