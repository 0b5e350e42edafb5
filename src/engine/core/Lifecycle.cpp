/*
 * Moves components through Awake, OnEnable, OnDisable and OnDestroy as their objects become
 * active, inactive or torn down. Refresh works out an object's effective active state and, on a
 * change, passes it to the components, the systems and then the children. TearDown marks a whole
 * tree as destroying, sends it through Refresh so that live components are disabled, then ends
 * each component. Callbacks may alter the tree midway, so Refs are held and state is checked again
 * after them.
 */
#include "engine/core/Lifecycle.h"

#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {

// Holds Refs, not pointers, so a child destroyed by a callback during the caller's loop reads as
// null.
std::vector<Ref<GameObject>> ChildSnapshot(GameObject* o) {
    std::vector<Ref<GameObject>> out;
    out.reserve(static_cast<size_t>(o->childCount()));
    for (int i = 0; i < o->childCount(); ++i) out.emplace_back(o->GetChild(i));
    return out;
}

}  // namespace

void Lifecycle::Enable(Component* c) {
    GameObject* o = c->owner_;
    if (!o || !o->activeInHierarchy()) return;
    Ref<Component> self(c);
    if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
        if (!self || !o->activeInHierarchy()) return;
    }
    if (c->enabled_ && !c->live_) {
        // Set before the callback, so a nested Enable from inside OnEnable does not send it twice.
        c->live_ = true;
        if (!c->started_) startsPending = true;
        c->OnEnable();
    }
}

void Lifecycle::Disable(Component* c) {
    if (!c->live_) return;
    c->live_ = false;
    c->OnDisable();
}

void Lifecycle::Refresh(GameObject* o) {
    bool parentActive = o->parent_ ? o->parent_->activeInHierarchy_ : o->attached_;
    bool now = o->attached_ && o->activeSelf_ && parentActive && !o->destroying_;
    if (now == o->activeInHierarchy_) return;
    o->activeInHierarchy_ = now;
    GameObject::TouchTree();
    Ref<GameObject> self(o);
    if (now) {
        for (EngineSystem* s : Runtime::systems()) s->ObjectActivated(o);
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Enable(o->components_[i].get());
            // If a callback switched the object off, the nested Refresh has already disabled its
            // live components; going on would enable the rest on an inactive object.
            if (!self || !o->activeInHierarchy_) return;
        }
    } else {
        for (size_t i = 0; i < o->components_.size(); ++i) Disable(o->components_[i].get());
        for (EngineSystem* s : Runtime::systems()) s->ObjectDeactivated(o);
    }
    for (auto& child : ChildSnapshot(o)) {
        if (!self) return;
        if (GameObject* ch = child.Get(); ch && ch->parent_ == o) Refresh(ch);
    }
}

void Lifecycle::TearDown(GameObject* o) {
    // Mark the whole tree first so nothing in it can be re-activated by the callbacks below.
    o->ForEachInTree([](GameObject* x) { x->destroying_ = true; });
    Refresh(o);
    std::vector<GameObject*> tree;
    o->ForEachInTree([&](GameObject* x) { tree.push_back(x); });
    for (GameObject* x : tree) {
        for (size_t i = 0; i < x->components_.size(); ++i) TearDown(x->components_[i].get());
    }
    for (GameObject* x : tree)
        for (EngineSystem* s : Runtime::systems()) s->ObjectDestroyed(x);
}

void Lifecycle::TearDown(Component* c) {
    if (c->live_) Disable(c);
    c->destroying_ = true;
    RoutineScheduler::StopAll(c);
    if (c->awoken_) {
        c->awoken_ = false;  // OnDestroy runs once even if teardown is reached twice
        c->OnDestroy();
    }
    // OnDestroy may have started a routine, since the object can still be active when only its
    // component is destroyed.
    RoutineScheduler::StopAll(c);
    for (EngineSystem* s : Runtime::systems()) s->ComponentDestroyed(c);
}

bool Lifecycle::NeedsStart(const Component* c) {
    return !c->started_ && c->live_ && !c->destroying_;
}

void Lifecycle::RunStart(Component* c) {
    c->started_ = true;
    c->Start();
}

}  // namespace engine
