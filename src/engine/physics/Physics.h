#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider2D;
class GameObject;

// One hit of a ray query.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vec2 point{};
    Vec2 normal{};
    float distance = 0;  // from the ray's origin
    GameObject* gameObject() const;
};

// The physics world as game code sees it. World units are metres for Box2D (1 unit = 100 reference pixels).
//
// The world advances in fixed steps of Time::kFixedDelta over the scaled frame time (time scale 2 gives twice
// the steps, 0 none), or, with automatic simulation off, only when code calls `Simulate`. Bodies that step
// alone move only in `SimulateAlone` (the aim preview). Contacts are delivered to ICollisionHandler
// components after each step.
class Physics {
  public:
    static Vec2 gravity();
    static void SetGravity(Vec2 gravity);  // (0, -9.81) at start-up

    static bool autoSimulation();
    // Switching resets the time carried over between frames.
    static void SetAutoSimulation(bool on);
    // Steps the whole world once by `step` seconds (see PhysicsWorld for the order). Callable at any time;
    // from a contact handler the step runs right after the current one. Non-positive steps do nothing.
    static void Simulate(float step);
    // Steps only the bodies that step alone (Rigidbody2D::SetStepsAlone), once by `step` seconds, among the
    // static colliders: the aim preview, without the cost of the whole world. Callable like Simulate;
    // contacts are delivered the same way.
    static void SimulateAlone(float step);

    // Whether colliders of objects with these tags (GameObject::tag) touch. Every pair does until switched
    // off. Bodies of which neither is dynamic never touch.
    static void SetCollision(std::string_view tagA, std::string_view tagB, bool collide);
    static bool CanCollide(std::string_view tagA, std::string_view tagB);

    // Every collider in the world containing the point (edges contain none).
    static std::vector<Collider2D*> OverlapPointAll(Vec2 point);
    // Every other collider in the world whose shape overlaps this one's (or touches it); none while it is
    // not in the world. Static colliders meet no contacts among themselves, so this is how a static shape
    // finds what it lies on.
    static std::vector<Collider2D*> OverlapColliderAll(const Collider2D& collider);
    // Every collider the ray crosses within `distance`, nearest first, one hit per collider. Colliders the
    // ray starts inside are not hit.
    static std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance);

    // Start-up settings and a fresh world (tests, between runs); needs every physics object gone.
    static void Reset();
};

}  // namespace engine
