#pragma once

#include "engine/core/Math.h"

class b2Body;

namespace engine {

class GameObject;
class Rigidbody2D;
class Collider2D;

// One Box2D body bound to one object: its Rigidbody2D's, or the static body a collider makes for itself on an
// object without a Rigidbody2D. Box2D's body user data points here. Lives inside its owning component.
struct PhysicsBody {
    b2Body* body = nullptr;
    GameObject* object = nullptr;
    Rigidbody2D* rigidbody = nullptr;  // set for a Rigidbody2D's body
    Collider2D* collider = nullptr;    // set for a collider's own static body
    // The transform's world pose as last pushed to or read from the body; a difference means code moved it.
    Vec2 syncedPosition{};
    float syncedRotation = 0;
    // The pose was pushed in the step under way: read it back after the step even if the step did not
    // move the body, as a step of the whole world would.
    bool pushed = false;
    // The transform epoch at which a pass last found a static body's pose and shape in step with its
    // transform; 0 once anything else set the synced pose.
    uint64_t checkedAt = 0;
};

}  // namespace engine
