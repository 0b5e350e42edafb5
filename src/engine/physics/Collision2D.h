#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;

// What a contact handler learns about a contact that began in the last physics step, seen from the receiving
// object. The pointers stay valid until the end of the frame.
struct Collision2D {
    GameObject* gameObject = nullptr;   // the other object
    Collider2D* collider = nullptr;     // the other object's collider
    Rigidbody2D* rigidbody = nullptr;   // the other object's Rigidbody2D, null for a plain static collider
    Collider2D* ownCollider = nullptr;  // the receiving object's collider that was touched
    Vec2 point{};                       // a world point of the contact
    Vec2 normal{};                      // unit normal pointing from the other collider towards the receiver
    Vec2 relativeVelocity{};            // receiver's velocity minus the other's, as the contact began

    const std::string& tag() const { return gameObject->tag(); }
    const std::string& name() const { return gameObject->name(); }
};

}  // namespace engine
