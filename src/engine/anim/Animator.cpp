/*
 * Turns elapsed time into poses and events for one clip at a time. Play picks a clip by name, Bind
 * resolves its curves to objects and setters once, and Update then moves the playhead, writes the
 * pose through Sample and raises the events it has passed. Handlers run in the middle of Update
 * and may restart, stop or destroy the animator, so a Ref to itself and the play_ counter decide
 * after each event whether the rest of the update may go on.
 */
#include "engine/anim/Animator.h"

#include <cmath>

#include "engine/EngineTypes.h"
#include "engine/Log.h"
#include "engine/anim/AnimationAssets.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationProperties.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"

namespace engine {
namespace {

// Events this close to the playhead count as reached (float sums of frame deltas fall just short).
constexpr float kEventEpsilon = 1e-5f;

}  // namespace

void RegisterAnimator() {
    TypeRegistry::Register<Animator>("Animator");
}

void Animator::Serialize(Archive& ar) {
    Field(ar, "clips", clipPaths_);
    Field(ar, "defaultState", defaultState_);
    Field(ar, "speed", speed_);
}

void Animator::Awake() {
    // Paths that yield no clip are skipped; the other states stay usable.
    for (const std::string& path : clipPaths_)
        if (auto clip = AnimationAssets::Clip(path)) AddClip(std::move(clip));
}

void Animator::OnEnable() {
    if (!defaultState_.empty()) Play(defaultState_);
}

// Keeps state names unique, which the lookups by name rely on: a clip with a known name takes the
// old one's place.
void Animator::AddClip(std::shared_ptr<const AnimationClip> clip) {
    if (!clip) return;
    for (auto& c : clips_)
        if (c->name() == clip->name()) {
            // current_ holds its own reference, so a replaced clip that is playing carries on
            // until the next Play.
            c = std::move(clip);
            return;
        }
    clips_.push_back(std::move(clip));
}

const AnimationClip* Animator::FindClip(std::string_view state) const {
    for (auto& c : clips_)
        if (c->name() == state) return c.get();
    return nullptr;
}

bool Animator::Play(std::string_view state) {
    std::shared_ptr<const AnimationClip> clip;
    for (auto& c : clips_)
        if (c->name() == state) clip = c;
    // An unknown state returns before anything is changed, so the current play goes on.
    if (!clip) {
        LogError("Animator on '" + gameObject()->name() + "' has no state '" + std::string(state) + "'");
        return false;
    }
    // Tells a FireEventsUpTo further up the call stack that its play is over, even when the same
    // state is started again.
    ++play_;
    current_ = std::move(clip);
    stateName_ = std::string(state);
    time_ = 0;
    nextEvent_ = 0;
    playing_ = true;
    Bind();
    Sample(0);
    return true;
}

void Animator::Stop() {
    ++play_;
    playing_ = false;
}

// Fills bindings_ in step with the clip's curves. A curve that cannot be resolved still gets an
// entry, with a null target, because Sample pairs curves and bindings by index.
void Animator::Bind() {
    bindings_.clear();
    for (const AnimationClip::Curve& c : current_->curves()) {
        Binding b;
        GameObject* target = c.path.empty() ? gameObject() : gameObject()->FindPath(c.path);
        if (!target)
            LogErrorOnce("anim-path:" + current_->name() + ":" + c.path,
                         "animation '" + current_->name() + "': no object at '" + c.path + "' under '" +
                             gameObject()->name() + "'");
        if (c.kind == AnimationClip::Kind::Float) {
            if (const auto* setter = AnimationProperties::FindFloat(c.property))
                b.setter = *setter;
            else
                LogErrorOnce("anim-prop:" + c.property,
                             "animation '" + current_->name() + "': unknown property '" + c.property + "'");
        }
        // A float curve gets a target only together with a setter, so Sample can call the setter
        // without testing it.
        if (target && (c.kind != AnimationClip::Kind::Float || b.setter)) b.target = target;
        bindings_.push_back(std::move(b));
    }
}

void Animator::Sample(float time) {
    const auto& curves = current_->curves();
    for (size_t i = 0; i < curves.size() && i < bindings_.size(); ++i) {
        GameObject* o = bindings_[i].target.Get();
        // Null when the path or property was not found at Bind, or when the object has been
        // destroyed since.
        if (!o) continue;
        const AnimationClip::Curve& c = curves[i];
        Vec3 v = AnimationClip::Sample(c, time);
        Transform& tr = o->transform();
        switch (c.kind) {
            case AnimationClip::Kind::Position:
                // With two-value keys the object keeps the z it has now, so animating x and y does
                // not move it in depth.
                if (!c.hasZ) v.z = tr.localPosition().z;
                tr.SetLocalPosition(v);
                break;
            case AnimationClip::Kind::Scale:
                if (!c.hasZ) v.z = tr.localScale().z;
                tr.SetLocalScale(v);
                break;
            case AnimationClip::Kind::Rotation:
                tr.SetLocalRotation(v.x);
                break;
            case AnimationClip::Kind::Active:
                o->SetActive(v.x != 0);
                break;
            case AnimationClip::Kind::Float:
                bindings_[i].setter(o, v.x);
                break;
        }
    }
}

void Animator::Update() {
    if (!playing_ || !current_) return;
    float length = current_->length();
    time_ += Time::deltaTime() * speed_;
    // A looping clip may pass its end more than once in a long frame; each pass raises its events.
    for (int pass = 0; pass < 64 && current_->loop() && length > 0 && time_ >= length; ++pass) {
        // False means the handler started another play, stopped this one or destroyed the
        // animator; no member may be touched after that. With length 1 and time_ 2.5, two passes
        // raise their events here and 0.5 is left for the pose below.
        if (!FireEventsUpTo(length)) return;
        time_ -= length;
        nextEvent_ = 0;
    }
    if (current_->loop() && length > 0 && time_ >= length) {  // passes beyond the cap are skipped
        time_ = std::fmod(time_, length);
        nextEvent_ = 0;
    }
    if (!current_->loop() && time_ >= length) {
        time_ = length;
        // The end pose is written before the last events, so their handlers see the finished
        // state.
        Sample(time_);
        // Returning here keeps a play started by a handler from being switched off by the next
        // line.
        if (!FireEventsUpTo(length)) return;
        playing_ = false;
        return;
    }
    // A looping clip without length stays at 0. nextEvent_ is not reset, so its events fire once
    // per Play and not each frame.
    if (current_->loop() && length <= 0) time_ = 0;
    Sample(time_);
    FireEventsUpTo(time_);
}

bool Animator::FireEventsUpTo(float time) {
    Ref<Animator> self(this);
    uint64_t play = play_;
    // Also keeps alive the event whose strings are passed to Fire by reference.
    std::shared_ptr<const AnimationClip> clip = current_;  // a handler may replace it
    const auto& events = clip->events();
    while (nextEvent_ < events.size() && events[nextEvent_].time <= time + kEventEpsilon) {
        // The index moves on before the call, so an event is not raised twice and a Play inside
        // the handler can reset it to 0.
        const AnimationClip::Event& e = events[nextEvent_++];
        Fire(e.name, e.method);
        // self is tested first, since play_ may only be read while the animator exists.
        if (!self || play_ != play) return false;
    }
    return true;
}

void Animator::Fire(const std::string& name, const std::string& method) {
    Ref<Animator> self(this);
    if (listener_) {
        // Called through a copy, as the listener may replace listener_ or destroy the animator
        // while it runs.
        EventListener listener = listener_;
        listener(name);
        if (!self) return;
    }
    if (method.empty()) return;
    // Receivers are looked up now: a handler may add or remove components.
    std::vector<Ref<Component>> receivers;
    for (auto& c : gameObject()->components())
        if (const TypeInfo* info = TypeRegistry::Find(*c); info && info->methods.count(method))
            receivers.emplace_back(c.get());
    if (receivers.empty()) {
        LogErrorOnce("anim-event:" + method, "animation event '" + name + "': no component of '" +
                                                 gameObject()->name() + "' has the method '" + method + "'");
        return;
    }
    // Refs are resolved one by one, because an earlier receiver may have destroyed a later one.
    for (auto& r : receivers)
        if (Component* c = r.Get()) TypeRegistry::Invoke(c, method, MethodArg{name});
}

}  // namespace engine
