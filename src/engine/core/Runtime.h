#pragma once

#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class EngineSystem;
class GameObject;
class Component;

// The frame loop. `Frame(realDelta)` runs one frame in the fixed order EngineSystem describes; tests call it
// with chosen deltas in place of a clock.
class Runtime {
  public:
    static void AddSystem(EngineSystem* system);
    static void RemoveSystem(EngineSystem* system);
    static const std::vector<EngineSystem*>& systems();

    static void Frame(double realDelta);
    // Tells components and systems that the application paused or resumed.
    static void SetApplicationPaused(bool paused);
    static bool applicationPaused();

    static void QueueDestroy(GameObject* object);
    static void QueueDestroy(Component* component);
    // Destroys what was queued (the end-of-frame step; also usable by tests).
    static void ProcessDestroys();

    static void RequestQuit() { quit_ = true; }
    static bool quitRequested() { return quit_; }
    // Tears down every object and routine and resets time (between tests, at exit).
    static void Reset();

  private:
    // The components the frame loop calls (see Runtime.cpp).
    static void TakeLists();
    static void WalkUnder(GameObject* o);
    static const std::vector<Ref<Component>>& Current(int list);
    static void RunStarts();

    static inline bool quit_ = false;
};

}  // namespace engine
