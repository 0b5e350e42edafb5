#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class Transform;
class Archive;
class Routine;
class RoutineHandle;

// Base of every behaviour attached to an object. Lifecycle, in the order the engine calls it:
//   Awake      once, at the first activation of the object in the hierarchy (even if the component is
//   disabled) OnEnable   each time the component becomes active and enabled Start      once, before its first
//   Update, when active and enabled Update / LateUpdate   every frame while active and enabled OnDisable each
//   time it stops being active and enabled (also before destruction) OnDestroy  at the real destruction (end
//   of frame), only if Awake ran OnApplicationPause(paused)  to every live component when the application
//   pauses or resumes
class Component : public Object {
  public:
    Component() = default;
    ~Component() override = default;

    GameObject* gameObject() const { return owner_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // Enabled, and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Reads or writes the component's template fields. The default has none.
    virtual void Serialize(Archive&) {}

    // Starts a routine owned by this component: it runs at once up to its first wait, then once per frame
    // after Update until it ends, is stopped, or this component's object is deactivated or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopAllRoutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base Update and LateUpdate do nothing and mark the component, so the frame loop stops calling
    // them; an override never calls them.
    virtual void Update() { noUpdate_ = true; }
    virtual void LateUpdate() { noLateUpdate_ = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}

  private:
    friend class GameObject;
    friend class Lifecycle;
    friend class Runtime;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;  // OnEnable ran and OnDisable has not yet
    bool noUpdate_ = false, noLateUpdate_ = false;  // the base versions ran: nothing to call
};

}  // namespace engine
