/*
 * Keeps a body's settings and passes them to Box2D along two paths. Type, mass, simulated and
 * stepping alone are stored and then reported through Changed, which asks PhysicsWorld to bring
 * the object's body in line. Gravity scale, bullet and the velocities are stored and also written
 * straight to the Box2D body when there is one. Forces gather in a field until a physics step,
 * while impulses become velocity writes.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/EngineTypes.h"
#include "engine/core/GameObject.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
void RegisterRigidbody2D() {
    TypeRegistry::Register<Rigidbody2D>("Rigidbody2D");
}

void Rigidbody2D::Changed() {
    if (gameObject()) PhysicsWorld::Get().Request(gameObject());
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (type == type_) return;
    type_ = type;
    Changed();
}

void Rigidbody2D::SetMass(float mass) {
    // NaN has to go first: it compares false with everything, so std::max(mass, kMinMass) would
    // return it. A mass of 0 or -5 becomes 0.0001.
    if (std::isnan(mass)) return;
    mass_ = std::max(mass, kMinMass);
    massDirty_ = true;
    Changed();
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale_ = scale;
    if (body_.body) body_.body->SetGravityScale(scale);
}

void Rigidbody2D::SetSimulated(bool simulated) {
    if (simulated == simulated_) return;
    simulated_ = simulated;
    // Records the exit itself: switched off and on again before a queued rebuild runs, simulated_
    // alone would show no change.
    if (!simulated) reenter_ = true;
    Changed();
}

void Rigidbody2D::SetBullet(bool bullet) {
    bullet_ = bullet;
    if (body_.body) body_.body->SetBullet(bullet);
}

void Rigidbody2D::SetStepsAlone(bool alone) {
    if (alone == alone_) return;
    alone_ = alone;
    Changed();
}

Vec2 Rigidbody2D::velocity() const {
    // Steps change the velocity inside Box2D, so velocity_ may be out of date once a body exists.
    if (!body_.body) return velocity_;
    b2Vec2 v = body_.body->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vec2 velocity) {
    velocity_ = velocity;
    if (body_.body) body_.body->SetLinearVelocity({velocity.x, velocity.y});
}

float Rigidbody2D::angularVelocity() const {
    return (body_.body ? body_.body->GetAngularVelocity() : angularVelocity_) * kRad2Deg;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond * kDeg2Rad;
    if (body_.body) body_.body->SetAngularVelocity(angularVelocity_);
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    if (mode == ForceMode2D::Force) {
        // Forces add up until a step: (1, 0) and then (0, 2) leave (1, 2) pending.
        pendingForce_ += force;
        return;
    }
    // Worked out here rather than by Box2D so that an impulse given while a type change waits for the end
    // of a contact delivery still lands.
    if (type_ != RigidbodyType2D::Dynamic || !simulated_) return;
    // An impulse of 6 on a mass of 2 adds 3 to the velocity. The division uses mass_, which
    // SetMass and Serialize keep at kMinMass or more.
    SetVelocity(velocity() + force / mass_);
}

void Rigidbody2D::AddRelativeForce(Vec2 localForce, ForceMode2D mode) {
    AddForce(transform().TransformDirection(localForce), mode);
}

void Rigidbody2D::Serialize(Archive& ar) {
    Field(ar, "bodyType", type_);
    Field(ar, "mass", mass_);
    Field(ar, "gravityScale", gravityScale_);
    Field(ar, "simulated", simulated_);
    Field(ar, "bullet", bullet_);
    Field(ar, "stepsAlone", alone_);
    Field(ar, "sharedMaterial", material_);
    if (ar.IsReading()) {
        // Reading fills material_ without going through SetSharedMaterial, so the material change
        // is announced here.
        PhysicsMaterial2D::Touch();
        // The old mass is already overwritten, so a NaN falls back to 1 instead of being ignored
        // as in SetMass.
        mass_ = std::isnan(mass_) ? 1.0f : std::max(mass_, kMinMass);
        massDirty_ = true;
        Changed();
    }
}

void Rigidbody2D::OnEnable() {
    Changed();
}

void Rigidbody2D::OnDisable() {
    reenter_ = true;
    Changed();
}

}  // namespace engine
