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

// The frame loop's lists: components waiting for Start, wanting Update, wanting LateUpdate, in tree order.
// They are taken again once the tree has changed; until then they still hold every component a walk would
// take, in order, and each is checked again before its call.
enum { kStarts, kUpdates, kLates, kLists };
std::vector<Ref<Component>> g_lists[kLists], g_previous[kLists];
uint64_t g_listsClock = ~uint64_t{0};
uint64_t g_walk = 1, g_walkLayoutClock = 0;  // the latest walk (objects start at 0), and the layout clock then

}  // namespace

// Takes the lists under `o`. A subtree with no layout stamp since the last walk (nothing in it was added,
// removed, moved, shown, hidden, enabled or disabled) holds what it held then: its part of that walk's lists
// is copied instead of walked again.
void Runtime::WalkUnder(GameObject* o) {
    if (!o->activeInHierarchy()) return;
    if (o->walk_ == g_walk && o->layoutStamp_ <= g_walkLayoutClock) {
        for (int k = 0; k < kLists; ++k) {
            auto& out = g_lists[k];
            const auto begin = static_cast<uint32_t>(out.size());
            out.insert(out.end(), g_previous[k].begin() + o->walkBegin_[k], g_previous[k].begin() + o->walkEnd_[k]);
            o->walkBegin_[k] = begin;
            o->walkEnd_[k] = static_cast<uint32_t>(out.size());
        }
        o->walk_ = g_walk + 1;
        return;
    }
    uint32_t begin[kLists];
    for (int k = 0; k < kLists; ++k) begin[k] = static_cast<uint32_t>(g_lists[k].size());
    for (auto& c : o->components()) {
        Component* p = c.get();
        if (Lifecycle::NeedsStart(p)) g_lists[kStarts].emplace_back(p);
        if (p->enabled_ && !p->noUpdate_) g_lists[kUpdates].emplace_back(p);
        if (p->enabled_ && !p->noLateUpdate_) g_lists[kLates].emplace_back(p);
    }
    for (int i = 0, n = o->childCount(); i < n; ++i) WalkUnder(o->GetChild(i));
    for (int k = 0; k < kLists; ++k) {
        o->walkBegin_[k] = begin[k];
        o->walkEnd_[k] = static_cast<uint32_t>(g_lists[k].size());
    }
    o->walk_ = g_walk + 1;
}

void Runtime::TakeLists() {
    for (int k = 0; k < kLists; ++k) {
        g_previous[k].swap(g_lists[k]);
        g_lists[k].clear();
    }
    for (auto& root : Scene::Active().roots()) WalkUnder(root.get());
    for (auto& root : Scene::Active().persistentRoots()) WalkUnder(root.get());
    ++g_walk;
    g_walkLayoutClock = GameObject::layoutClock_;
    g_listsClock = GameObject::treeClock();
}

const std::vector<Ref<Component>>& Runtime::Current(int list) {
    if (g_listsClock != GameObject::treeClock()) TakeLists();
    return g_lists[list];
}

void Runtime::RunStarts() {
    // Objects created by a Start get theirs in the same pass, before any Update. Only going live unstarted
    // sets the flag again, so a round that made nothing needs no further search.
    for (int round = 0; round < 16 && Lifecycle::startsPending; ++round) {
        TakeLists();
        Lifecycle::startsPending = false;
        for (auto& r : g_lists[kStarts])
            if (Component* c = r.Get(); c && Lifecycle::NeedsStart(c)) Lifecycle::RunStart(c);
    }
}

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
    RunStarts();
    for (auto& r : Current(kUpdates))
        if (Component* c = r.Get(); c && c->isActiveAndEnabled() && !c->isDestroying()) {
            if (Lifecycle::NeedsStart(c)) continue;  // made during this Update: starts next frame
            c->Update();
        }
    RoutineScheduler::Tick();
    each([](EngineSystem* s) { s->AfterUpdate(); });
    for (auto& r : Current(kLates))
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
