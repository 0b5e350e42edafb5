#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsMaterial2D.h"

namespace engine {

// Stored in templates as int.
enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };
enum class ForceMode2D { Force = 0, Impulse = 1 };

// Makes its object a Box2D body; the colliders on the same object become its fixtures. The body enters the
// world when the object first becomes active, leaves it while the object is inactive (velocity is kept) and
// is freed with the component.
//
// Every setter is visible to the getters at once. Velocity writes and impulses also act on the body at
// once; structural changes (type, mass, simulated) made from a contact handler are applied after the contact
// delivery (see ICollisionHandler). The mass is explicit: it survives type changes and collider rebuilds,
// with the inertia the colliders' shapes give it (1/2 m r^2 for a circle).
class Rigidbody2D final : public Component {
  public:
    static constexpr float kMinMass = 0.0001f;
    static constexpr float kAngularDamping = 0.05f;

    RigidbodyType2D bodyType() const { return type_; }
    void SetBodyType(RigidbodyType2D type);
    float mass() const { return mass_; }
    // Clamped to at least kMinMass; NaN is ignored.
    void SetMass(float mass);
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    // A body that is not simulated is out of the world: no contacts, no queries, no motion.
    bool simulated() const { return simulated_; }
    void SetSimulated(bool simulated);
    // Continuous collision against other moving bodies too.
    bool isBullet() const { return bullet_; }
    void SetBullet(bool bullet);
    // A body that steps alone (a trajectory preview): it moves only in Physics::SimulateAlone, among the
    // static colliders, as Physics::Simulate would move it if no other moving body were about. Other
    // moving bodies never meet it, queries do not see it, and Physics::Simulate leaves it where it is.
    bool stepsAlone() const { return alone_; }
    void SetStepsAlone(bool alone);

    Vec2 velocity() const;
    void SetVelocity(Vec2 velocity);
    float angularVelocity() const;  // degrees per second
    void SetAngularVelocity(float degreesPerSecond);

    // Force: acts through the next physics step only (velocity change force / mass * step). Impulse: changes
    // the velocity at once by impulse / mass. Both only move a simulated dynamic body.
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    // The same with a force given in the object's local axes (rotation only).
    void AddRelativeForce(Vec2 localForce, ForceMode2D mode = ForceMode2D::Force);

    // Used by this body's colliders that have no material of their own.
    const std::shared_ptr<PhysicsMaterial2D>& sharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> material) {
        material_ = std::move(material);
        PhysicsMaterial2D::Touch();
    }

    void Serialize(Archive& ar) override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class BodyBuilder;
    friend class PhysicsWorld;

    void Changed();

    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    float mass_ = 1;
    float gravityScale_ = 1;
    bool simulated_ = true;
    bool bullet_ = false;
    bool alone_ = false;
    std::shared_ptr<PhysicsMaterial2D> material_;

    // Kept here while there is no Box2D body (before the first activation).
    Vec2 velocity_{};
    float angularVelocity_ = 0;  // radians per second
    Vec2 pendingForce_{};
    bool massDirty_ = true;
    bool reenter_ = false;  // left the world since the last rebuild: re-enter it even if it is back on
    PhysicsBody body_;
};

}  // namespace engine
