#include "engine/core/Runtime.h"

#include <algorithm>

#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

std::vector<EngineSystem*>& Systems() {
    static std::vector<EngineSystem*> s;
    return s;
}

struct DestroyQueue {
    std::vector<Ref<GameObject>> objects;
    std::vector<Ref<Component>> components;
};
DestroyQueue& Queue() {
    static DestroyQueue q;
    return q;
}

bool g_paused = false;

// The components of the active objects at and under `o` that pass `pred`, in tree order. Objects under an
// inactive one are inactive too, so its subtree is not walked.
template <class Pred>
void CollectUnder(GameObject* o, std::vector<Ref<Component>>& out, Pred& pred) {
    if (!o->activeInHierarchy()) return;
    for (auto& c : o->components())
        if (pred(c.get())) out.emplace_back(c.get());
    for (int i = 0, n = o->childCount(); i < n; ++i) CollectUnder(o->GetChild(i), out, pred);
}

// Every component of the scene in tree order (roots, then the persistent roots), into `out` (its storage
// is kept from frame to frame).
template <class Pred>
std::vector<Ref<Component>>& Collect(std::vector<Ref<Component>>& out, Pred pred) {
    out.clear();
    for (auto& root : Scene::Active().roots()) CollectUnder(root.get(), out, pred);
    for (auto& root : Scene::Active().persistentRoots()) CollectUnder(root.get(), out, pred);
    return out;
}

std::vector<Ref<Component>> g_starts;

// The components a phase calls, collected again only once the tree has changed: until then the list still
// holds every component it would collect, in order, and each is checked again before its call.
struct PhaseList {
    std::vector<Ref<Component>> list;
    uint64_t clock = ~uint64_t{0};

    template <class Pred>
    const std::vector<Ref<Component>>& Get(Pred pred) {
        if (clock != GameObject::treeClock()) {
            clock = GameObject::treeClock();
            Collect(list, pred);
        }
        return list;
    }
};
PhaseList g_updates, g_lateUpdates;

// Every active component in tree order, to `f`.
template <class F>
void VisitActive(GameObject* o, F& f) {
    if (!o->activeInHierarchy()) return;
    for (auto& c : o->components()) f(c.get());
    for (int i = 0, n = o->childCount(); i < n; ++i) VisitActive(o->GetChild(i), f);
}

// The components waiting for Start, in tree order. The same walk refreshes the update lists the tree has moved
// under since they were taken: a frame that made objects would otherwise walk the whole scene three times.
template <class UpdatePred, class LatePred>
std::vector<Ref<Component>>& CollectStarts(UpdatePred wantsUpdate, LatePred wantsLate) {
    const uint64_t now = GameObject::treeClock();
    const bool updates = g_updates.clock != now, lates = g_lateUpdates.clock != now;
    g_starts.clear();
    if (updates) g_updates.list.clear(), g_updates.clock = now;
    if (lates) g_lateUpdates.list.clear(), g_lateUpdates.clock = now;
    auto take = [&](Component* c) {
        if (Lifecycle::NeedsStart(c)) g_starts.emplace_back(c);
        if (updates && wantsUpdate(c)) g_updates.list.emplace_back(c);
        if (lates && wantsLate(c)) g_lateUpdates.list.emplace_back(c);
    };
    for (auto& root : Scene::Active().roots()) VisitActive(root.get(), take);
    for (auto& root : Scene::Active().persistentRoots()) VisitActive(root.get(), take);
    return g_starts;
}

template <class UpdatePred, class LatePred>
void RunStarts(UpdatePred wantsUpdate, LatePred wantsLate) {
    // Objects created by a Start get theirs in the same pass, before any Update. Only going live unstarted
    // sets the flag again, so a round that made nothing needs no further search.
    for (int round = 0; round < 16 && Lifecycle::startsPending; ++round) {
        auto& pending = CollectStarts(wantsUpdate, wantsLate);
        Lifecycle::startsPending = false;
        for (auto& r : pending)
            if (Component* c = r.Get(); c && Lifecycle::NeedsStart(c)) Lifecycle::RunStart(c);
    }
}

}  // namespace

void Runtime::AddSystem(EngineSystem* system) {
    auto& s = Systems();
    if (std::find(s.begin(), s.end(), system) == s.end()) s.push_back(system);
}

void Runtime::RemoveSystem(EngineSystem* system) {
    auto& s = Systems();
    s.erase(std::remove(s.begin(), s.end(), system), s.end());
}

const std::vector<EngineSystem*>& Runtime::systems() {
    return Systems();
}

void Runtime::Frame(double realDelta) {
    Time::BeginFrame(realDelta);
    // Systems may be added while a phase runs; iterate over a copy (kept, so no frame allocates it).
    static std::vector<EngineSystem*> copy;
    auto each = [](auto fn) {
        copy = Systems();
        for (EngineSystem* s : copy) fn(s);
    };
    each([](EngineSystem* s) { s->PollInput(); });
    each([](EngineSystem* s) { s->Physics(); });
    each([](EngineSystem* s) { s->UiEvents(); });
    // Taken early, a list may hold components that have since stopped wanting the call: each is checked again.
    auto wantsUpdate = [](Component* c) { return c->enabled_ && !c->noUpdate_; };
    auto wantsLate = [](Component* c) { return c->enabled_ && !c->noLateUpdate_; };
    RunStarts(wantsUpdate, wantsLate);
    // One walk refreshes both lists: when nothing changes the tree before LateUpdate, the late one holds.
    if (g_updates.clock != GameObject::treeClock()) CollectStarts(wantsUpdate, wantsLate);
    for (auto& r : g_updates.Get(wantsUpdate))
        if (Component* c = r.Get(); c && c->isActiveAndEnabled() && !c->isDestroying()) {
            if (Lifecycle::NeedsStart(c)) continue;  // made during this Update: starts next frame
            c->Update();
        }
    RoutineScheduler::Tick();
    each([](EngineSystem* s) { s->AfterUpdate(); });
    for (auto& r : g_lateUpdates.Get(wantsLate))
        if (Component* c = r.Get();
            c && c->isActiveAndEnabled() && !c->isDestroying() && !Lifecycle::NeedsStart(c))
            c->LateUpdate();
    ProcessDestroys();
    Scene::ProcessDeferredLoad();
    each([](EngineSystem* s) { s->Layout(); });
    each([](EngineSystem* s) { s->Render(); });
    each([](EngineSystem* s) { s->EndFrame(); });
}

void Runtime::SetApplicationPaused(bool paused) {
    g_paused = paused;
    std::vector<Ref<Component>> all;
    for (auto& r : Collect(all, [](Component*) { return true; }))
        if (Component* c = r.Get()) c->OnApplicationPause(paused);
    auto copy = Systems();
    for (EngineSystem* s : copy) s->ApplicationPause(paused);
}

bool Runtime::applicationPaused() {
    return g_paused;
}

void Runtime::QueueDestroy(GameObject* object) {
    Queue().objects.emplace_back(object);
}
void Runtime::QueueDestroy(Component* component) {
    Queue().components.emplace_back(component);
}

void Runtime::ProcessDestroys() {
    DestroyQueue& q = Queue();
    // Teardown callbacks may queue more; keep going until the queue stays empty.
    for (int round = 0; round < 64 && (!q.objects.empty() || !q.components.empty()); ++round) {
        auto comps = std::move(q.components);
        q.components.clear();
        for (auto& r : comps) {
            Component* c = r.Get();
            if (!c) continue;
            Lifecycle::TearDown(c);
            GameObject* owner = c->gameObject();
            auto& list = owner->components_;
            auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
            if (it != list.end()) list.erase(it);
            owner->MarkLayoutChanged(true);
        }
        auto objs = std::move(q.objects);
        q.objects.clear();
        for (auto& r : objs) {
            GameObject* o = r.Get();
            if (!o) continue;  // went with a destroyed parent
            Lifecycle::TearDown(o);
            if (!r.Get()) continue;
            std::unique_ptr<GameObject> dying = o->DetachFromParent();
        }
    }
}

void Runtime::Reset() {
    for (EngineSystem* s : std::vector<EngineSystem*>(Systems())) s->RuntimeReset();
    Scene::UnloadAll();
    ProcessDestroys();
    RoutineScheduler::Clear();
    Time::Reset();
    quit_ = false;
    g_paused = false;
}

}  // namespace engine
