/*
 * Owns the listed tweens and advances them once a frame. Step moves the live entries forward,
 * Compact then drops the finished ones and admits those made meanwhile, and Deliver runs the
 * queued callbacks last. Kills only set a flag, so the lists keep their shape while a pass walks
 * them. The counts in watched_ must change together with the keys stored in each record, because
 * the destroy hooks consult them before searching the lists.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {

TweenManager::TweenManager() {
    Runtime::AddSystem(this);
}

TweenManager& TweenManager::Instance() {
    // Never destroyed: tweens may hold callbacks into objects that outlive static destruction order.
    static TweenManager* instance = new TweenManager();
    return *instance;
}

void TweenManager::Add(std::shared_ptr<detail::TweenCore> core) {
    // Done before the move empties the pointer. During a pass the entry must not join active_,
    // whose growth could invalidate the reference Step holds.
    Watch(*core);
    (updating_ ? added_ : active_).push_back(std::move(core));
}

// Stores the counted keys as plain pointers, so Unwatch can release the same ones after the
// settings change or the objects die.
void TweenManager::Watch(detail::TweenCore& c) {
    c.watchedTarget = c.hasTarget ? c.target.Get() : nullptr;
    c.watchedLink = c.hasLink ? c.link.Get() : nullptr;
    if (c.watchedTarget) ++watched_[c.watchedTarget];
    if (c.watchedLink) ++watched_[c.watchedLink];
}

void TweenManager::Unwatch(detail::TweenCore& c) {
    // One object that is both target and link was counted twice and is released twice: 2, 1, then
    // erased.
    for (const Object* key : {c.watchedTarget, c.watchedLink}) {
        if (!key) continue;
        auto it = watched_.find(key);
        if (it != watched_.end() && --it->second <= 0) watched_.erase(it);
    }
    c.watchedTarget = c.watchedLink = nullptr;
}

void TweenManager::Rewatch(detail::TweenCore& c) {
    // A sequence's child is not matched by itself; Compact releases its keys when it drops the
    // entry.
    if (c.parent) return;
    Unwatch(c);
    Watch(c);
}

void TweenManager::AfterUpdate() {
    Step(Time::deltaTime(), Time::unscaledDeltaTime());
}

void TweenManager::Step(float scaledDelta, float unscaledDelta) {
    updating_ = true;
    // Setters may create tweens (they go to added_) or kill them (a flag), so the list stays put.
    for (size_t i = 0; i < active_.size(); ++i) {
        const std::shared_ptr<detail::TweenCore>& c = active_[i];
        if (c->killed || c->complete || c->parent) continue;
        // Tested before the tween is advanced, so its getter and setter do not run for a dead
        // target.
        if (!c->TargetsAlive()) {
            c->killed = true;
            continue;
        }
        if (c->paused) continue;
        // A scaled delta of 0.02 s at time scale 0.5 advances the tween by 0.01 s.
        double delta = static_cast<double>(c->unscaled ? unscaledDelta : scaledDelta) * c->timeScale;
        c->touched = true;
        c->GotoTime(c->position + delta, detail::TweenContext{&events_, &c});
    }
    updating_ = false;
    // Compacting first means callbacks find finished tweens already gone and may add new ones
    // straight to active_. The queued events share ownership of their roots, so dropped records
    // survive until delivery.
    Compact();
    Deliver();
}

void TweenManager::Compact() {
    auto gone = [this](const std::shared_ptr<detail::TweenCore>& c) {
        if (!c->killed && !c->complete && !c->parent) return false;
        Unwatch(*c);
        return true;
    };
    // The predicate also unwatches, which works because remove_if tests each entry exactly once.
    active_.erase(std::remove_if(active_.begin(), active_.end(), gone), active_.end());
    // Newcomers join after the walk, so their first advance comes with the next pass.
    for (auto& c : added_) active_.push_back(std::move(c));
    added_.clear();
}

void TweenManager::Deliver() {
    std::vector<detail::TweenEvent> events;
    // Taken into a local list so that a callback calling Reset, which clears events_, does not
    // disturb this loop.
    events.swap(events_);
    for (const detail::TweenEvent& e : events) {
        // Checked just before each call, so a kill made by one callback silences the events still
        // waiting for that tween.
        if (e.node->Dead()) continue;
        std::function<void()> fn;
        switch (e.kind) {
            case detail::TweenEvent::Kind::Update:
                // Copied, because the callback may replace its own function through a handle while
                // it runs.
                fn = e.node->onUpdate;
                break;
            case detail::TweenEvent::Kind::Complete:
                fn = e.node->onComplete;
                break;
            case detail::TweenEvent::Kind::Callback:
                fn = *e.callback;
                break;
        }
        if (fn) fn();
    }
    events.clear();
    if (events_.empty()) events_.swap(events);  // keep the capacity
}

template <class Pred>
int TweenManager::KillWhere(Pred pred) {
    int n = 0;
    // Both lists are searched so that tweens made during the current pass are matched too. Entries
    // already killed are not counted again.
    for (auto* list : {&active_, &added_})
        for (auto& c : *list)
            if (!c->killed && !c->complete && !c->parent && pred(*c)) {
                c->killed = true;
                ++n;
            }
    return n;
}

int TweenManager::KillAll() {
    return Instance().KillWhere([](const detail::TweenCore&) { return true; });
}

int TweenManager::KillAllExcept(const std::vector<std::string>& ids) {
    return Instance().KillWhere([&ids](const detail::TweenCore& c) {
        return c.id.empty() || std::find(ids.begin(), ids.end(), c.id) == ids.end();
    });
}

int TweenManager::Kill(std::string_view id) {
    // An empty id matches nothing, rather than the tweens that have none.
    return Instance().KillWhere([id](const detail::TweenCore& c) { return !c.id.empty() && c.id == id; });
}

int TweenManager::KillTarget(const Object* target) {
    if (!target) return 0;
    return Instance().KillWhere(
        [target](const detail::TweenCore& c) { return c.hasTarget && c.target.Get() == target; });
}

int TweenManager::KillTarget(const Transform& transform) {
    return KillTarget(transform.gameObject());
}

void TweenManager::PauseAll() {
    // Affects just the tweens listed now; those created later start unpaused.
    for (auto* list : {&Instance().active_, &Instance().added_})
        for (auto& c : *list) c->paused = true;
}

void TweenManager::PlayAll() {
    for (auto* list : {&Instance().active_, &Instance().added_})
        for (auto& c : *list) c->paused = false;
}

void TweenManager::SetDefaultEase(Ease ease) {
    // Unset is never stored, since InitCore copies this value into new tweens as it is.
    Instance().defaultEase_ = ease == Ease::Unset ? Ease::OutQuad : ease;
}

Ease TweenManager::DefaultEase() {
    return Instance().defaultEase_;
}

int TweenManager::ActiveCount() {
    int n = 0;
    for (auto* list : {&Instance().active_, &Instance().added_})
        for (auto& c : *list)
            if (!c->killed && !c->complete && !c->parent && c->TargetsAlive()) ++n;
    return n;
}

void TweenManager::Reset() {
    TweenManager& m = Instance();
    m.defaultEase_ = Ease::OutQuad;
    if (m.updating_) {  // from inside a setter: the pass still walks the list, so only kill
        // Compact removes the killed entries when the pass ends, and Deliver skips their queued
        // events.
        KillAll();
        return;
    }
    m.active_.clear();
    m.added_.clear();
    m.events_.clear();
    m.watched_.clear();
}

void TweenManager::KillLinkedTo(const Object* object) {
    if (watched_.find(object) == watched_.end()) return;
    KillWhere([object](const detail::TweenCore& c) {
        return (c.hasTarget && c.target.Get() == object) || (c.hasLink && c.link.Get() == object);
    });
}

void TweenManager::ObjectDestroyed(GameObject* object) {
    KillLinkedTo(object);
}

void TweenManager::ComponentDestroyed(Component* component) {
    KillLinkedTo(component);
}

}  // namespace engine
