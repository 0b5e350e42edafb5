/*
 * Common ground for the physics tests: it resets the physics world, turns automatic stepping off
 * so that tests decide when time advances, and builds tagged balls, pegs and blocks. The helpers
 * are public and static, so free functions and structs outside the fixture can use them too. A
 * ContactLog added to either side of a contact records what that side is told and can react to it.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/ICollisionHandler.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody2D.h"
#include "support/EngineFixture.h"

namespace physics_test {

using engine::GameObject;
using engine::Vec2;

// Every contact an object received, with an optional reaction.
struct ContactLog : engine::Component, engine::ICollisionHandler {
    std::vector<engine::Collision2D> hits;
    // Copied at delivery, so a name can be read later without going through the object in the hit.
    std::vector<std::string> names;
    std::function<void(const engine::Collision2D&)> onHit;
    void OnCollisionEnter2D(const engine::Collision2D& c) override {
        // The contact is stored before onHit runs, so a handler can count on hits including the
        // current one.
        hits.push_back(c);
        names.push_back(c.name());
        if (onHit) onHit(c);
    }
};

// A clean engine and a fresh physics world, stepped by the test.
class PhysicsTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Physics::Reset();
        // Set after Reset, so that the reset cannot undo it.
        engine::Physics::SetAutoSimulation(false);
    }
    void TearDown() override {
        EngineTest::TearDown();
        engine::Physics::Reset();
    }

  public:
    // Tag and position are set here, before the callers add a collider, so the collider joins an
    // object that is already placed.
    static GameObject* Object(const std::string& name, const std::string& tag, Vec2 position) {
        GameObject* o = GameObject::Create(name);
        o->SetTag(tag);
        o->transform().SetPosition(position);
        return o;
    }
    static GameObject* Ball(const std::string& name, Vec2 position, float radius = 0.1f,
                            engine::RigidbodyType2D type = engine::RigidbodyType2D::Dynamic,
                            const std::string& tag = "BALL") {
        GameObject* o = Object(name, tag, position);
        // The body is added with its type before the collider, so the collider joins an object
        // that already has its body.
        o->AddComponent<engine::Rigidbody2D>()->SetBodyType(type);
        o->AddComponent<engine::CircleCollider2D>()->SetRadius(radius);
        return o;
    }
    // Like Block, this adds a collider without a Rigidbody2D, so the object stays where it is put
    // and contacts report no body for it.
    static GameObject* Peg(const std::string& name, Vec2 position, float radius = 0.13f,
                           const std::string& tag = "PEG") {
        GameObject* o = Object(name, tag, position);
        o->AddComponent<engine::CircleCollider2D>()->SetRadius(radius);
        return o;
    }
    static GameObject* Block(const std::string& name, Vec2 position, Vec2 size,
                             const std::string& tag = "PEG_BLOCK") {
        GameObject* o = Object(name, tag, position);
        o->AddComponent<engine::BoxCollider2D>()->SetSize(size);
        return o;
    }
    // Meant for objects made by Ball, since Peg and Block add no body.
    static engine::Rigidbody2D* Body(GameObject* o) { return o->GetComponent<engine::Rigidbody2D>(); }
    static Vec2 Position(GameObject* o) { return o->transform().position().xy(); }
    // Each step advances the world by the fixed delta of 0.02, so Simulate(40) covers 0.8 seconds.
    static void Simulate(int steps = 1) {
        for (int i = 0; i < steps; ++i) engine::Physics::Simulate(engine::Time::kFixedDelta);
    }
};

}  // namespace physics_test
