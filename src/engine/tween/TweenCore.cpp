/*
 * Gives a new tween record its duration, the manager's current default ease and, unless null, its
 * target.
 */
#include "engine/tween/TweenCore.h"

#include "engine/tween/TweenManager.h"

namespace engine::detail {

void InitCore(TweenCore& core, Object* target, float duration) {
    core.duration = duration;
    core.ease = TweenManager::DefaultEase();
    if (target) {
        core.target = target;
        core.hasTarget = true;
    }
}

}  // namespace engine::detail
