/*
 * Links a component to its owner, the lifecycle and the routine scheduler. SetEnabled stores the
 * flag and stamps the layout before the lifecycle call, so callbacks already see the new state.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Routine.h"

namespace engine {

Transform& Component::transform() const {
    return owner_->transform();
}

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    // The owner is null until AddComponent sets it.
    if (owner_) owner_->MarkLayoutChanged(false);
    GameObject::TouchTree();
    if (value)
        Lifecycle::Enable(this);
    else
        Lifecycle::Disable(this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->activeInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return RoutineScheduler::Start(this, std::move(routine));
}

void Component::StopAllRoutines() {
    RoutineScheduler::StopAll(this);
}

}  // namespace engine
