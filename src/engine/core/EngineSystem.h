#pragma once

namespace engine {

class GameObject;
class Component;

// A part of the engine that takes a turn in the frame loop (input, physics, UI events, tweens, layout,
// rendering, audio, preferences). Frame order:
//   PollInput -> Physics -> UiEvents -> (Start, Update) -> (routines) -> AfterUpdate -> (LateUpdate)
//   -> (deferred destroys) -> Layout -> Render -> EndFrame
// Systems are told about every object and component that is really destroyed, before it is freed.
class EngineSystem {
  public:
    virtual ~EngineSystem() = default;
    virtual void PollInput() {}
    virtual void Physics() {}
    virtual void UiEvents() {}
    virtual void AfterUpdate() {}
    virtual void Layout() {}
    virtual void Render() {}
    virtual void EndFrame() {}
    virtual void ApplicationPause(bool /*paused*/) {}
    virtual void ObjectDestroyed(GameObject*) {}
    virtual void ComponentDestroyed(Component*) {}
    // Called when an object stops being active in the hierarchy (bodies leave the world, and so on).
    virtual void ObjectDeactivated(GameObject*) {}
    virtual void ObjectActivated(GameObject*) {}
    // Runtime::Reset: drop everything held for the old objects (between tests, at exit).
    virtual void RuntimeReset() {}
};

}  // namespace engine
