/*
 * Runs coroutines on behalf of components. Start takes the handle out of the Routine, lists it and
 * resumes it at once; each awaiter stores its wait in the promise, and Tick resumes the routines
 * whose wait is over. The list owns the coroutine frames and Erase destroys them, but a routine
 * that stops itself is only flagged, and Resume removes it after it suspends. Entries are looked
 * up by id because resumed code can change the list.
 */
#include "engine/core/Routine.h"

#include <exception>
#include <vector>

#include "engine/Log.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

// Once this returns, the coroutine goes to its final suspend, so Resume sees it as done and erases
// it.
void Routine::promise_type::unhandled_exception() {
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        LogError(std::string("routine ended by an exception: ") + e.what());
    } catch (...) {
        LogError("routine ended by an unknown exception");
    }
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        // Emptied so that only one Routine destroys the frame.
        o.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

void WaitSeconds::await_suspend(Routine::Handle h) const {
    // Stores a deadline, not a countdown: at time 10, a wait of 1.5 ends at 11.5.
    h.promise().wait = {RoutineWait::Kind::Seconds, Time::time() + seconds, {}};
}
void WaitRealSeconds::await_suspend(Routine::Handle h) const {
    h.promise().wait = {RoutineWait::Kind::RealSeconds, Time::unscaledTime() + seconds, {}};
}

namespace {

struct Running {
    uint64_t id;
    Ref<Component> owner;
    // Only compared, in StopAll; whether the owner still lives is asked of the Ref.
    const Component* ownerPtr;
    Routine::Handle handle;
    int64_t startedFrame;
};

std::vector<Running>& List() {
    static std::vector<Running> list;
    return list;
}
uint64_t& NextId() {
    static uint64_t id = 1;
    return id;
}
// The routine being resumed right now: stopping it from inside itself must wait until it suspends.
uint64_t g_current = 0;
bool g_currentStopped = false;

// Slightly early so that sums of float frame deltas do not miss the frame the wait ends on.
constexpr double kTimeEpsilon = 1e-6;

bool Ready(const RoutineWait& w) {
    switch (w.kind) {
        case RoutineWait::Kind::Frame:
            return true;
        case RoutineWait::Kind::Seconds:
            return Time::time() + kTimeEpsilon >= w.until;
        case RoutineWait::Kind::RealSeconds:
            return Time::unscaledTime() + kTimeEpsilon >= w.until;
        case RoutineWait::Kind::Until:
            // An empty predicate counts as met, so it cannot hold a routine forever.
            return !w.predicate || w.predicate();
    }
    return true;
}

void Erase(size_t index) {
    auto& list = List();
    if (list[index].id == g_current) {
        g_currentStopped = true;
        return;
    }
    Routine::Handle h = list[index].handle;
    // The entry goes before the frame, because destroying the frame runs the destructors of its
    // locals, which may call back into the scheduler.
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
    h.destroy();
}

size_t IndexOf(uint64_t id) {
    auto& list = List();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].id == id) return i;
    return list.size();
}

void Resume(uint64_t id, Routine::Handle h) {
    // A routine can start another, which resumes inside it, so the outer routine's state is saved
    // and put back afterwards.
    uint64_t outer = g_current;
    bool outerStopped = g_currentStopped;
    g_current = id;
    g_currentStopped = false;
    h.resume();
    bool stopped = g_currentStopped;
    g_current = outer;
    g_currentStopped = outerStopped;
    // The index is searched for afresh: the resumed code may have added or removed entries.
    size_t i = IndexOf(id);
    if (i < List().size() && (stopped || List()[i].handle.done())) Erase(i);
}

}  // namespace

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    // The frame is now this function's to free, so each path from here either destroys the handle
    // or puts it in the list.
    Routine::Handle h = routine.Release();
    if (!h) return {};
    if (!owner || !owner->gameObject() || !owner->gameObject()->activeInHierarchy()) {
        LogError("a routine was started on an inactive or missing owner; it does not run");
        h.destroy();
        return {};
    }
    uint64_t id = NextId()++;
    List().push_back({id, owner, owner, h, Time::frameCount()});
    // Runs at once up to its first wait.
    Resume(id, h);
    // The routine may already have finished, in which case IsRunning reports false for this id.
    return RoutineHandle{id};
}

void RoutineScheduler::Stop(uint64_t id) {
    size_t i = IndexOf(id);
    if (i < List().size()) Erase(i);
}

bool RoutineScheduler::IsRunning(uint64_t id) {
    // A routine that stopped itself stays listed until it suspends, but already counts as stopped.
    if (id == g_current && g_currentStopped) return false;
    return id != 0 && IndexOf(id) < List().size();
}

void RoutineScheduler::StopAll(const Component* owner) {
    auto& list = List();
    // Goes backwards so that an erase does not shift the entries still to be visited.
    for (size_t i = list.size(); i-- > 0;)
        if (list[i].ownerPtr == owner) Erase(i);
}

void RoutineScheduler::Tick() {
    auto& list = List();
    std::vector<uint64_t> ids;
    ids.reserve(list.size());
    // Works from a copy of the ids: routines started during this pass wait for a later Tick, and
    // those stopped meanwhile are skipped.
    for (auto& r : list) ids.push_back(r.id);
    for (uint64_t id : ids) {
        size_t i = IndexOf(id);
        if (i >= list.size()) continue;
        Component* owner = list[i].owner.Get();
        if (!owner || !owner->gameObject() || !owner->gameObject()->activeInHierarchy()) {
            // An inactive owner ends its routines for good; they do not resume when it is
            // activated again.
            Erase(i);
            continue;
        }
        // A routine started this frame already ran up to its first wait.
        if (list[i].startedFrame == Time::frameCount() &&
            list[i].handle.promise().wait.kind == RoutineWait::Kind::Frame)
            continue;
        if (!Ready(list[i].handle.promise().wait)) continue;
        Resume(id, list[i].handle);
    }
}

size_t RoutineScheduler::Count() {
    return List().size();
}

void RoutineScheduler::Clear() {
    while (!List().empty()) Erase(List().size() - 1);
}

void RoutineHandle::Stop() const {
    RoutineScheduler::Stop(id_);
}
bool RoutineHandle::IsRunning() const {
    return RoutineScheduler::IsRunning(id_);
}

}  // namespace engine
