#pragma once

#include <box2d/box2d.h>

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/CollisionMatrix.h"
#include "engine/physics/ContactRecorder.h"
#include "engine/physics/StaticMirrors.h"

namespace engine {

class GameObject;
class Collider2D;
class Rigidbody2D;
struct RaycastHit2D;

// The engine system that owns the Box2D world. Game code uses the `Physics` facade; the physics components
// talk to this directly.
//
// One step (`Simulate`): push transforms moved by code and rescaled colliders to Box2D -> apply queued
// structural changes -> apply the forces of this step -> Box2D step -> write the poses of the bodies it
// stepped, and of any body whose pose it took from code, back to the transforms -> deliver the contacts that
// began -> apply the structural changes the handlers made, in order. A step asked for while one runs (from
// a contact handler) runs right after it.
//
// Bodies that step alone live in a second, light Box2D world, with copies of the main world's static
// bodies near them (StaticMirrors); `SimulateAlone` runs the same step there and leaves the main world's
// transforms as a step of it in which nothing moved would.
class PhysicsWorld final : public EngineSystem {
  public:
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;
    static constexpr Vec2 kDefaultGravity{0, -9.81f};

    // Made and added to the frame loop on first use; lives for the program.
    static PhysicsWorld& Get();

    b2World& world() { return *world_; }
    Vec2 gravity() const;
    void SetGravity(Vec2 gravity);
    bool autoSimulation() const { return auto_; }
    void SetAutoSimulation(bool on);
    void Simulate(float step);
    void SimulateAlone(float step);
    void SetCollision(std::string_view tagA, std::string_view tagB, bool collide);
    bool CanCollide(std::string_view tagA, std::string_view tagB) const {
        return matrix_.CanCollide(tagA, tagB);
    }
    std::vector<Collider2D*> OverlapPointAll(Vec2 point);
    std::vector<Collider2D*> OverlapColliderAll(const Collider2D& collider);
    std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance);
    // Start-up settings and a fresh Box2D world. Refused (logged) while bodies exist.
    void Reset();

    // A physics component of `object` changed: its bodies and fixtures are brought in line now, or after
    // the contact delivery when one is running.
    void Request(GameObject* object);
    // The same, at once even during a delivery: for objects being destroyed.
    void Release(GameObject* object);

    // Fixed steps over the scaled frame time while automatic simulation is on.
    void Physics() override;
    // Frees the Box2D side of a physics component torn down (before it is freed).
    void ComponentDestroyed(Component* component) override;

  private:
    PhysicsWorld();
    void MakeWorld(Vec2 gravity);
    void RunStep(float step, bool alone);
    // BodyBuilder::Rebuild, with the copies of the statics it touched dropped.
    void Rebuild(GameObject* object);
    void PushTransforms();
    void PushTransforms(b2World& world, bool posesMoved, bool materialsMoved);
    // Copies of the statics the bodies stepping alone may reach in this step.
    void CoverAloneBodies(float step);
    // Transform::changeEpoch() when the bodies last matched every transform (after a sync, or after a
    // write-back that nothing else interleaved with).
    uint64_t syncedEpoch_ = ~uint64_t{0};
    uint64_t syncedMaterials_ = ~uint64_t{0};  // PhysicsMaterial2D::changeEpoch() at the last sync
    void ApplyQueued();
    void ApplyForces(const b2World& stepped);
    void WriteBack(const b2World& stepped);
    void Deliver();
    void DeliverTo(const Ref<Collider2D>& self, const Ref<Collider2D>& other, Vec2 point, Vec2 normal,
                   Vec2 relativeVelocity);

    std::unique_ptr<b2World> world_;
    std::unique_ptr<b2World> alone_;  // the bodies that step alone, and copies of statics near them
    StaticMirrors mirrors_;
    CollisionMatrix matrix_;
    ContactRecorder recorder_;
    bool auto_ = true;
    double accumulator_ = 0;
    bool running_ = false;
    bool delivering_ = false;
    std::vector<Rigidbody2D*> rigidbodies_;  // those with a Box2D body
    std::vector<Ref<GameObject>> queued_;
    std::vector<const b2Body*> touchedStatics_;  // scratch for Rebuild
    struct QueuedStep {
        float step;
        bool alone;
    };
    std::vector<QueuedStep> queuedSteps_;
};

}  // namespace engine
