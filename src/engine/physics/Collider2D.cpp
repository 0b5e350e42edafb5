/*
 * Records collider changes in flags and hands the object to PhysicsWorld, leaving the Box2D work
 * to BodyBuilder.
 */
#include "engine/physics/Collider2D.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

Rigidbody2D* Collider2D::attachedRigidbody() const {
    if (!gameObject()) return nullptr;
    for (auto& c : gameObject()->components())
        if (auto* rb = dynamic_cast<Rigidbody2D*>(c.get()); rb && !rb->isDestroying()) return rb;
    return nullptr;
}

void Collider2D::SetOffset(Vec2 offset) {
    offset_ = offset;
    ShapeChanged();
}

void Collider2D::ShapeChanged() {
    shapeDirty_ = true;
    if (gameObject()) PhysicsWorld::Get().Request(gameObject());
}

void Collider2D::Serialize(Archive& ar) {
    Field(ar, "offset", offset_);
    Field(ar, "sharedMaterial", material_);
    // Reading fills material_ directly, bypassing SetSharedMaterial and its Touch call.
    if (ar.IsReading()) PhysicsMaterial2D::Touch();
}

void Collider2D::OnEnable() {
    PhysicsWorld::Get().Request(gameObject());
}

void Collider2D::OnDisable() {
    // If the collider is on again by the next Rebuild, its host looks unchanged, and only this
    // flag makes it drop its old contacts.
    reenter_ = true;
    PhysicsWorld::Get().Request(gameObject());
}

}  // namespace engine
