#pragma once

namespace engine {

class GameObject;
class Component;

// The engine's internal lifecycle steps, shared by objects, the scene and the frame loop.
class Lifecycle {
  public:
    // Recomputes activeInHierarchy below `object` and sends Awake / OnEnable / OnDisable where it changed.
    static void Refresh(GameObject* object);
    // Awake (first time) and OnEnable for a component whose object is active.
    static void Enable(Component* component);
    static void Disable(Component* component);
    // Tears a tree down: OnDisable where live, OnDestroy where awoken, then tells the systems. Does not free.
    static void TearDown(GameObject* object);
    static void TearDown(Component* component);
    static bool NeedsStart(const Component* c);
    // Set when a component went live without having started; the frame loop looks for Starts to run only
    // then, and clears it once a search finds none.
    static inline bool startsPending = false;
    static void RunStart(Component* c);
};

}  // namespace engine
