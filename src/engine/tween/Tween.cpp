/*
 * Builds tween records and lets callers configure them through weak handles. The factories here
 * end in the protected constructor, which registers the record with the manager; the integer and
 * free-value ones first reduce to the float one. The setters lock the handle, write to the record
 * and return the handle for chaining, so on an expired handle they do nothing. Settings are mostly
 * just stored, and the manager's passes act on them later.
 */
#include "engine/tween/Tween.h"

#include <cmath>

#include "engine/Log.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/ValueTween.h"

namespace engine {
namespace {

template <class T>
std::shared_ptr<detail::TweenCore> Make(Object* target, std::function<T()> get, std::function<void(T)> set,
                                        T end, float duration) {
    auto core = std::make_shared<detail::ValueTween<T>>(std::move(get), std::move(set), end);
    detail::InitCore(*core, target, duration);
    return core;
}

}  // namespace

// The core must not be null, since Add dereferences it. The weak reference is taken first because
// the move then hands this pointer's ownership to the manager.
Tween::Tween(std::shared_ptr<detail::TweenCore> core) : core_(core) {
    TweenManager::Instance().Add(std::move(core));
}

Tween Tween::ToFloat(Object* target, std::function<float()> get, std::function<void(float)> set, float end,
                     float duration) {
    return Tween(Make<float>(target, std::move(get), std::move(set), end, duration));
}

Tween Tween::ToInt(Object* target, std::function<int()> get, std::function<void(int)> set, int end,
                   float duration) {
    // Empty functions stay empty: a wrapper around one would look callable and throw
    // std::bad_function_call when run.
    std::function<float()> fget;
    if (get) fget = [g = std::move(get)] { return static_cast<float>(g()); };
    std::function<void(float)> fset;
    // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3, where a plain cast would give 2
    // and -2.
    if (set) fset = [s = std::move(set)](float v) { s(static_cast<int>(std::lround(v))); };
    return ToFloat(target, std::move(fget), std::move(fset), static_cast<float>(end), duration);
}

Tween Tween::ToVec2(Object* target, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end,
                    float duration) {
    return Tween(Make<Vec2>(target, std::move(get), std::move(set), end, duration));
}

Tween Tween::ToVec3(Object* target, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end,
                    float duration) {
    return Tween(Make<Vec3>(target, std::move(get), std::move(set), end, duration));
}

Tween Tween::ToColor(Object* target, std::function<Color()> get, std::function<void(Color)> set, Color end,
                     float duration) {
    return Tween(Make<Color>(target, std::move(get), std::move(set), end, duration));
}

Tween Tween::Value(float from, float to, float duration, std::function<void(float)> onValue) {
    return ToFloat(
        nullptr, [from] { return from; }, std::move(onValue), to, duration);
}

Tween Tween::ValueInt(int from, int to, float duration, std::function<void(int)> onValue) {
    return ToInt(
        nullptr, [from] { return from; }, std::move(onValue), to, duration);
}

Tween& Tween::SetId(std::string id) {
    if (auto c = Lock()) c->id = std::move(id);
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    // Negative and NaN delays become 0, as the comparison is false for both.
    if (auto c = Lock()) c->delay = seconds > 0 ? seconds : 0;
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    // Unset is resolved now, so a later change of the default ease does not reach this tween.
    if (auto c = Lock()) c->ease = ease == Ease::Unset ? TweenManager::DefaultEase() : ease;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (auto c = Lock()) {
        // Stored loops are -1 or at least 1: -5 becomes -1, 0 becomes 1, 3 stays 3.
        c->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        c->loopType = type;
    }
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (auto c = Lock()) c->relative = relative;
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
    if (auto c = Lock()) c->unscaled = unscaled;
    return *this;
}

Tween& Tween::SetTimeScale(float scale) {
    // At scale 0 the manager still steps the tween, with a delta of 0, so it holds its place and
    // counts as playing. Clamping negatives keeps time from running backward.
    if (auto c = Lock()) c->timeScale = scale > 0 ? scale : 0;
    return *this;
}

Tween& Tween::SetSpeedBased(bool speedBased) {
    if (auto c = Lock()) c->speedBased = speedBased;
    return *this;
}

Tween& Tween::SetLink(Object* object) {
    if (auto c = Lock()) {
        c->link = object;
        // The flag tells a link that was never set from one whose object has since died.
        c->hasLink = object != nullptr;
        // Without this the manager's index would lack the new object, and its destruction would go
        // unnoticed until the next pass.
        TweenManager::Instance().Rewatch(*c);
    }
    return *this;
}

Tween& Tween::SetTarget(Object* target) {
    if (auto c = Lock()) {
        c->target = target;
        c->hasTarget = target != nullptr;
        TweenManager::Instance().Rewatch(*c);
    }
    return *this;
}

namespace {
// An expired handle is ignored silently, a late or ill-fitting value with a logged error. Once
// started, the tween has already taken its start values.
void ApplyFrom(const std::shared_ptr<detail::TweenCore>& c, const detail::TweenValue& v) {
    if (!c) return;
    if (c->started) {
        LogError("Tween::From after the tween started; ignored");
        return;
    }
    if (!c->SetFrom(v)) LogError("Tween::From: the start value does not fit this tween; ignored");
}
}  // namespace

Tween& Tween::From(float start) {
    ApplyFrom(Lock(), start);
    return *this;
}
Tween& Tween::From(Vec2 start) {
    ApplyFrom(Lock(), start);
    return *this;
}
Tween& Tween::From(Vec3 start) {
    ApplyFrom(Lock(), start);
    return *this;
}
Tween& Tween::From(Color start) {
    ApplyFrom(Lock(), start);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (auto c = Lock()) c->onUpdate = std::move(fn);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    if (auto c = Lock()) c->onComplete = std::move(fn);
    return *this;
}

void Tween::Kill() {
    // Only a flag: the record stays listed until the manager compacts, so a setter may kill its
    // own tween during the pass.
    if (auto c = Lock()) c->killed = true;
}

void Tween::Pause() {
    if (auto c = Lock()) c->paused = true;
}

void Tween::Play() {
    if (auto c = Lock()) c->paused = false;
}

bool Tween::IsActive() const {
    auto c = Lock();
    if (!c) return false;
    // A child is inactive as soon as it or an enclosing sequence is killed or loses a target.
    // Completion is asked of the root alone, because a child's flag covers just the parent's
    // current loop.
    for (const detail::TweenCore* p = c.get(); p; p = p->parent)
        if (p->killed || !p->TargetsAlive()) return false;
    return !c->Root()->complete;
}

bool Tween::IsPlaying() const {
    auto c = Lock();
    return c && IsActive() && !c->Root()->paused;
}

WaitUntil Tween::WaitForEnd() const {
    // The captured copy is weak, so waiting does not keep the tween alive, and an expired record
    // counts as ended.
    return WaitUntil{[handle = *this] { return !handle.IsActive(); }};
}

}  // namespace engine
