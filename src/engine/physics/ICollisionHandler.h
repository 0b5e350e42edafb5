#pragma once

#include "engine/physics/Collision2D.h"

namespace engine {

// Implemented by components that react to contacts. The call comes after the physics step in which one of
// the object's colliders began touching another, never from inside Box2D. Velocity writes and impulses made
// here act at once; structural changes (colliders on or off, body type, activation, new bodies, transforms)
// are applied in order once every contact of the step has been delivered. Contacts of objects or colliders
// that went inactive earlier in the same delivery are not delivered.
class ICollisionHandler {
  public:
    virtual ~ICollisionHandler() = default;
    virtual void OnCollisionEnter2D(const Collision2D& collision) = 0;
};

}  // namespace engine
