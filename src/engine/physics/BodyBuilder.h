#pragma once

#include <vector>

#include "engine/core/Math.h"

class b2Body;
class b2World;

namespace engine {

class Transform;
class GameObject;
class Collider2D;
class Rigidbody2D;
struct PhysicsBody;

// The last parent's world matrix, for a pass over many bodies that share parents (the pegs of a board),
// during which no transform changes.
struct ParentMatrixCache {
    const Transform* parent = nullptr;
    Affine2 matrix;
};

// Makes an object's Box2D bodies and fixtures match its physics components. Every operation is idempotent:
// it reads the components' current state, so calling it more often than needed only costs time. Never
// called while Box2D is stepping.
class BodyBuilder {
  public:
    // Creates, enables, disables, retypes and frees bodies; creates, reshapes and frees fixtures. Bodies
    // that step alone live in `alone`, every other one in `world`. `rigidbodies` lists every Rigidbody2D
    // that has a Box2D body, kept up to date here. `statics` gets the static bodies of `object` before and
    // after (some may be freed by then).
    static void Rebuild(b2World& world, b2World& alone, std::vector<Rigidbody2D*>& rigidbodies,
                        GameObject* object, std::vector<const b2Body*>& statics);
    // Pushes the transform's world pose to the body when code moved the object (or always, when forced).
    // Returns true when the body was moved.
    static bool PushPose(PhysicsBody& body, bool force, ParentMatrixCache* cache = nullptr);
    // Rebuilds the shapes of a collider at its object's current scale (in place where Box2D allows).
    // Returns true when the fixtures of a Rigidbody2D changed, so its mass must be applied again.
    static bool Reshape(Collider2D& collider);
    // Friction and bounciness from the collider's effective material, also on its current contacts.
    static void ApplyMaterial(Collider2D& collider, const Rigidbody2D* rigidbody);
    // Before a step: reshapes a collider whose object was rescaled and re-applies a changed material.
    // Returns true when the fixtures of a Rigidbody2D changed; `changed`, when given, is set when any
    // fixture of the collider did.
    // `poseMayHaveChanged` false: no transform anywhere changed since the last sync, so the scale is as
    // built.
    static bool Refresh(Collider2D& collider, const Rigidbody2D* rigidbody, bool poseMayHaveChanged = true,
                        bool* changed = nullptr);
    // The explicit mass, with the inertia the fixtures' shapes give it.
    static void ApplyMass(Rigidbody2D& rigidbody);

  private:
    static void CreateRigidbody(b2World& world, std::vector<Rigidbody2D*>& rigidbodies,
                                Rigidbody2D& rigidbody);
    static void CreateOwnBody(b2World& world, Collider2D& collider);
    static void ReleaseRigidbody(std::vector<Rigidbody2D*>& rigidbodies, Rigidbody2D& rigidbody);
    static void ReleaseOwnBody(b2World& world, Collider2D& collider);
    static void DestroyFixtures(Collider2D& collider);
    static void SetEnabled(PhysicsBody& body, bool enabled, bool reenter);
};

}  // namespace engine
