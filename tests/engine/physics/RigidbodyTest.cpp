/*
 * Checks how a rigidbody reacts to forces and to changes made from code between steps. Most tests
 * switch gravity off, so the velocity or position after a step follows directly from what the test
 * applied. The rest follow an object through being deactivated, moved, rescaled or partly
 * destroyed, and use point queries to see whether its collider is still in the world.
 */
#include <gtest/gtest.h>

#include <functional>

#include "PhysicsFixture.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Physics.h"

using namespace physics_test;
using engine::Physics;
using engine::RigidbodyType2D;

namespace {

using RigidbodyTest = PhysicsTest;

TEST_F(RigidbodyTest, MassSurvivesTypeChangesAndColliderRebuilds) {
    struct Case {
        const char* name;
        std::function<void(GameObject*)> change;
    };
    const Case cases[] = {
        {"none", [](GameObject*) {}},
        {"kinematic then dynamic",
         [](GameObject* o) {
             Body(o)->SetBodyType(RigidbodyType2D::Kinematic);
             Body(o)->SetBodyType(RigidbodyType2D::Dynamic);
         }},
        {"kinematic through a step",
         [](GameObject* o) {
             Body(o)->SetBodyType(RigidbodyType2D::Kinematic);
             Simulate();
             Body(o)->SetBodyType(RigidbodyType2D::Dynamic);
         }},
        {"static then dynamic",
         [](GameObject* o) {
             Body(o)->SetBodyType(RigidbodyType2D::Static);
             Body(o)->SetBodyType(RigidbodyType2D::Dynamic);
         }},
        {"rescaled",
         [](GameObject* o) {
             // Doubling the scale gives the collider four times the area. A mass recomputed from
             // area would replace the 2 set below and show up as a smaller velocity change.
             o->transform().SetLocalScale({2, 2, 1});
         }},
        {"collider off and on",
         [](GameObject* o) {
             o->GetComponent<engine::Collider2D>()->SetEnabled(false);
             o->GetComponent<engine::Collider2D>()->SetEnabled(true);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture is set up and torn down by hand around each case, in addition to the
        // framework's own calls, so no case inherits bodies or gravity from the one before.
        SetUp();
        Physics::SetGravity({0, 0});
        GameObject* ball = Ball("Ball", {0, 0}, 0.1f, RigidbodyType2D::Kinematic);
        Body(ball)->SetMass(2);
        Body(ball)->SetBodyType(RigidbodyType2D::Dynamic);
        c.change(ball);
        // Starting from rest makes the velocity after the step equal to the change the force
        // causes: 10 / 2 * 0.02 = 0.1. The second step must leave it at 0.1, which shows the force
        // was dropped after one step.
        Body(ball)->SetVelocity({});
        // A force acts through one step only: dv = F / m * step.
        Body(ball)->AddForce({10, 0});
        Simulate();
        EXPECT_NEAR(Body(ball)->velocity().x, 10.0f / 2 * engine::Time::kFixedDelta, 1e-6);
        Simulate();
        EXPECT_NEAR(Body(ball)->velocity().x, 0.1f, 1e-6);
        // An impulse acts at once: dv = J / m.
        Body(ball)->AddForce({0, 1}, engine::ForceMode2D::Impulse);
        EXPECT_NEAR(Body(ball)->velocity().y, 0.5f, 1e-6);
        TearDown();
    }
}

TEST_F(RigidbodyTest, RelativeForceFollowsTheObjectsRotation) {
    Physics::SetGravity({0, 0});
    GameObject* ball = Ball("Ball", {0, 0});
    ball->transform().SetRotation(-90);  // local up now points along +x
    // With the turn the force becomes (50, 0), and one step of 0.02 at mass 1 gives a velocity of
    // 1 along x.
    Body(ball)->AddRelativeForce({0, 50});
    Simulate();
    EXPECT_NEAR(Body(ball)->velocity().x, 1.0f, 1e-5);
    EXPECT_NEAR(Body(ball)->velocity().y, 0.0f, 1e-5);
}

TEST_F(RigidbodyTest, InactiveObjectLeavesTheWorldAndKeepsItsVelocity) {
    Physics::SetGravity({0, 0});
    GameObject* ball = Ball("Ball", {0, 0});
    Body(ball)->SetVelocity({1, 0});
    Simulate();
    ball->SetActive(false);
    // No step runs between the switch and the query, here or after reactivation, so SetActive
    // itself has to take effect on queries at once.
    EXPECT_TRUE(Physics::OverlapPointAll(Position(ball)).empty());
    Vec2 parked = Position(ball);
    Simulate(5);
    EXPECT_EQ(Position(ball), parked);

    ball->SetActive(true);
    EXPECT_EQ(Physics::OverlapPointAll(Position(ball)).size(), 1u);
    EXPECT_NEAR(Body(ball)->velocity().x, 1, 1e-6);
    Simulate();
    EXPECT_NEAR(Position(ball).x, parked.x + 0.02f, 1e-5);
}

TEST_F(RigidbodyTest, PositionSetByCodeMovesTheBody) {
    // A kinematic ball isn't pulled by gravity, which the exact position comparison below needs.
    GameObject* ball = Ball("Ball", {0, 0}, 0.1f, RigidbodyType2D::Kinematic);
    Simulate();
    ball->transform().SetPosition({3, 4});
    Simulate();
    EXPECT_EQ(Position(ball), Vec2(3, 4));
    EXPECT_EQ(Physics::OverlapPointAll({3, 4}).size(), 1u);
    EXPECT_TRUE(Physics::OverlapPointAll({0, 0}).empty());
}

TEST_F(RigidbodyTest, PegGrowingUnderARestingBallKeepsOneContact) {
    GameObject* peg = Block("Peg", {0, 0}, {1, 0.2f}, "PEG");
    GameObject* ball = Ball("Ball", {0, 0.25f});
    auto* log = ball->AddComponent<ContactLog>();
    // Thirty steps let the ball drop onto the peg and settle, leaving one logged hit. The peg then
    // grows by 2% of its original size per step, its top rising from 0.1 to 0.12, and a contact
    // that broke and formed again would log a second hit.
    Simulate(30);
    ASSERT_EQ(log->hits.size(), 1u);
    for (int i = 1; i <= 10; ++i) {
        peg->transform().SetLocalScale({1 + 0.02f * i, 1 + 0.02f * i, 1});
        Simulate();
    }
    EXPECT_EQ(log->hits.size(), 1u);
    EXPECT_GT(Position(ball).y, 0.1f * 1.2f) << "the grown peg carries the ball";
}

TEST_F(RigidbodyTest, DestroyedPartsLeaveTheWorld) {
    Physics::SetGravity({0, 0});
    GameObject* ball = Ball("Ball", {0, 0});
    Body(ball)->SetVelocity({1, 0});
    GameObject* peg = Peg("Peg", {2, 0});
    Simulate();
    // This destroys just the body component, so the ball's object and collider stay, while the peg
    // goes as a whole object. The destroys are carried out by ProcessDestroys(), which therefore
    // has to run before the checks.
    GameObject::Destroy(Body(ball));
    GameObject::Destroy(peg);
    engine::Runtime::ProcessDestroys();
    Vec2 at = Position(ball);
    Simulate(5);
    EXPECT_EQ(Position(ball), at) << "without its body the ball's collider is a static one";
    EXPECT_EQ(Physics::OverlapPointAll(at).size(), 1u);
    EXPECT_TRUE(Physics::OverlapPointAll({2, 0}).empty());
}

}  // namespace
