/*
 * Forwards the static calls to the single PhysicsWorld, which holds the state. PhysicsWorld::Get
 * creates that world on first use, so even reading the gravity brings it up.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

// Null for a default-made hit. Otherwise it reads through the collider pointer, so a hit must not
// be kept beyond the collider's life.
GameObject* RaycastHit2D::gameObject() const {
    return collider ? collider->gameObject() : nullptr;
}

Vec2 Physics::gravity() {
    return PhysicsWorld::Get().gravity();
}
void Physics::SetGravity(Vec2 gravity) {
    PhysicsWorld::Get().SetGravity(gravity);
}
bool Physics::autoSimulation() {
    return PhysicsWorld::Get().autoSimulation();
}
void Physics::SetAutoSimulation(bool on) {
    PhysicsWorld::Get().SetAutoSimulation(on);
}
// Called while a step is running, this returns before the requested step has happened, so the
// caller cannot read its results straight away.
void Physics::Simulate(float step) {
    PhysicsWorld::Get().Simulate(step);
}
void Physics::SimulateAlone(float step) {
    PhysicsWorld::Get().SimulateAlone(step);
}
void Physics::SetCollision(std::string_view tagA, std::string_view tagB, bool collide) {
    PhysicsWorld::Get().SetCollision(tagA, tagB, collide);
}
bool Physics::CanCollide(std::string_view tagA, std::string_view tagB) {
    return PhysicsWorld::Get().CanCollide(tagA, tagB);
}
std::vector<Collider2D*> Physics::OverlapPointAll(Vec2 point) {
    return PhysicsWorld::Get().OverlapPointAll(point);
}
std::vector<Collider2D*> Physics::OverlapColliderAll(const Collider2D& collider) {
    return PhysicsWorld::Get().OverlapColliderAll(collider);
}
std::vector<RaycastHit2D> Physics::RaycastAll(Vec2 origin, Vec2 direction, float distance) {
    return PhysicsWorld::Get().RaycastAll(origin, direction, distance);
}
void Physics::Reset() {
    PhysicsWorld::Get().Reset();
}

}  // namespace engine
