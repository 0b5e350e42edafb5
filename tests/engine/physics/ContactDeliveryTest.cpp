/*
 * Checks when contact handlers run in relation to a physics step, and how changes made inside them
 * take effect. The tests attach a ContactLog, step the world until a contact arrives, and let the
 * handler switch objects off, create bodies or ask for another step. They then compare what the
 * handler saw with the state after Simulate returned. The data of a contact as seen from both
 * sides, and the filter by tag pair, are covered too.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/physics/Physics.h"

using namespace physics_test;
using engine::Physics;
using engine::RigidbodyType2D;

namespace {

using ContactDeliveryTest = PhysicsTest;

// Two exits side by side that a falling ball reaches in the same step.
void TwoExits() {
    // The exits span x from -0.55 to -0.05 and from 0.05 to 0.55, with their tops at y = 0.1. A
    // ball of radius 0.2 falling along x = 0 cannot pass the gap of 0.1 and meets both inner
    // corners at once.
    PhysicsTest::Block("Exit_1", {-0.3f, 0}, {0.5f, 0.2f});
    PhysicsTest::Block("Exit_2", {0.3f, 0}, {0.5f, 0.2f});
}

TEST_F(ContactDeliveryTest, BallSwitchedOffAndCopiedInAHandler) {
    TwoExits();
    GameObject* ball = Ball("Ball", {0, 0.35f}, 0.2f);
    auto* log = ball->AddComponent<ContactLog>();
    GameObject* copy = nullptr;
    Vec2 placeAtHit;
    // Starts at a value the query would not give here, so the check for 0 fails if the handler
    // never ran.
    size_t inWorldDuringDelivery = 99;
    log->onHit = [&](const engine::Collision2D&) {
        ball->SetActive(false);
        placeAtHit = Position(ball);
        // As the shot controller does: a kinematic copy at the ball's place, then made dynamic and pushed.
        copy = Ball("Copy", placeAtHit, 0.2f, RigidbodyType2D::Kinematic, "BALL_COPY");
        // Both calls come before the copy is in the world, so the type change and the force have
        // to carry over to its entry in this order; a force does not move a kinematic body.
        Body(copy)->SetBodyType(RigidbodyType2D::Dynamic);
        Body(copy)->AddForce({0, 400});
        inWorldDuringDelivery = Physics::OverlapPointAll(placeAtHit).size();
    };
    // The limit of 100 steps turns a missing contact into a failed assertion instead of an endless
    // loop.
    int steps = 0;
    while (log->hits.empty() && steps++ < 100) Simulate();
    ASSERT_EQ(log->hits.size(), 1u) << "both exits were touched in one step; the second must be skipped";
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(ball->activeSelf());
    EXPECT_EQ(inWorldDuringDelivery, 0u) << "the copy enters the world only after the delivery";

    // Applied after the delivery: the ball has left the world and the copy is in it at the ball's place.
    auto here = Physics::OverlapPointAll(placeAtHit);
    ASSERT_EQ(here.size(), 1u);
    EXPECT_EQ(here[0]->gameObject(), copy);
    EXPECT_EQ(Body(copy)->bodyType(), RigidbodyType2D::Dynamic);

    Simulate();
    EXPECT_GT(Body(copy)->velocity().y, 0) << "the push must act on the body made dynamic before it";
    // Further steps show that the skipped second contact is not delivered late.
    Simulate(20);
    EXPECT_EQ(log->hits.size(), 1u);
}

TEST_F(ContactDeliveryTest, ActivationChangesInAHandlerApplyInOrder) {
    struct Case {
        const char* name;
        // The last entry decides the outcome: after {true, false} the peg is gone and the ball
        // falls through, while after {false, true} it is back and holds the ball.
        std::vector<bool> activeSequence;  // what the handler does to the peg, in order
        bool pegHoldsTheBall;
    };
    const Case cases[] = {
        {"off", {false}, false},
        {"off, on", {false, true}, true},
        {"on, off", {true, false}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Called by hand, with TearDown at the end of the loop body, so that each case starts in a
        // fresh world.
        SetUp();
        GameObject* peg = Block("Peg", {0, 0}, {1, 0.2f}, "PEG");
        GameObject* ball = Ball("Ball", {0, 0.25f}, 0.1f);
        auto* log = ball->AddComponent<ContactLog>();
        log->onHit = [&](const engine::Collision2D&) {
            // ContactLog stores the hit before it calls this handler, so the size is 1 at the
            // first contact. Without this return, the "off, on" case would toggle the peg again at
            // each new contact.
            if (log->hits.size() > 1) return;
            for (bool on : c.activeSequence) peg->SetActive(on);
        };
        Simulate(40);
        ASSERT_FALSE(log->hits.empty());
        EXPECT_EQ(Position(ball).y > 0, c.pegHoldsTheBall);
        if (c.pegHoldsTheBall) {
            EXPECT_GE(log->hits.size(), 2u) << "off and on re-enters the world";
        }
        TearDown();
    }
}

TEST_F(ContactDeliveryTest, ReportsTheOtherSideToEachObject) {
    // Without gravity the ball keeps its speed of 3 until it touches the floor, which makes the
    // expected relative velocity exact.
    Physics::SetGravity({0, 0});
    GameObject* floor = Block("Block_Bot", {0, 0}, {2, 0.2f});
    GameObject* ball = Ball("Ball", {0, 0.5f}, 0.1f);
    Body(ball)->SetVelocity({0, -3});
    auto* ballLog = ball->AddComponent<ContactLog>();
    auto* floorLog = floor->AddComponent<ContactLog>();
    Simulate(20);
    ASSERT_EQ(ballLog->hits.size(), 1u);
    ASSERT_EQ(floorLog->hits.size(), 1u);

    const engine::Collision2D& b = ballLog->hits[0];
    EXPECT_EQ(b.gameObject, floor);
    EXPECT_EQ(b.tag(), "PEG_BLOCK");
    EXPECT_EQ(b.name(), "Block_Bot");
    EXPECT_EQ(b.collider, floor->GetComponent<engine::Collider2D>());
    EXPECT_EQ(b.ownCollider, ball->GetComponent<engine::Collider2D>());
    // Block adds a collider but no Rigidbody2D, so there is no body to report.
    EXPECT_EQ(b.rigidbody, nullptr);
    EXPECT_NEAR(b.normal.x, 0, 1e-4);
    // The normal points towards the object that receives the report: up for the ball, down for the
    // floor below it.
    EXPECT_NEAR(b.normal.y, 1, 1e-4);
    // This is the receiver's velocity minus the other's: -3 - 0 = -3 for the ball, and 0 - (-3) =
    // 3 for the floor.
    EXPECT_NEAR(b.relativeVelocity.y, -3, 1e-3);
    EXPECT_NEAR(b.point.y, 0.1f, 0.02f);

    const engine::Collision2D& f = floorLog->hits[0];
    EXPECT_EQ(f.gameObject, ball);
    EXPECT_EQ(f.rigidbody, Body(ball));
    EXPECT_NEAR(f.normal.y, -1, 1e-4);
    EXPECT_NEAR(f.relativeVelocity.y, 3, 1e-3);
}

TEST_F(ContactDeliveryTest, TagFilterKeepsTheGuideOffTheBall) {
    struct Case {
        const char* name;
        bool collide;
        bool filterAfterOverlap;  // the guide starts on the parked ball
    };
    const Case cases[] = {
        {"filtered before", false, false},
        {"filtered while overlapping", false, true},
        {"not filtered", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        if (!c.filterAfterOverlap) Physics::SetCollision("BALL_GUIDE", "BALL", c.collide);
        Ball("Ball", {0, 0}, 0.1f, RigidbodyType2D::Kinematic, "BALL");
        // The centres are 0.05 apart and the radii add up to 0.2, so the guide overlaps the ball
        // from the start.
        GameObject* guide = Ball("Guide", {0, 0.05f}, 0.1f, RigidbodyType2D::Dynamic, "BALL_GUIDE");
        auto* log = guide->AddComponent<ContactLog>();
        Simulate();
        // The tags are given in the opposite order to the call above, while CanCollide below asks
        // in the first order, so the filter has to be symmetric.
        if (c.filterAfterOverlap) Physics::SetCollision("BALL", "BALL_GUIDE", c.collide);
        // Drops contacts from the step before the filter was set, leaving those that follow it.
        log->hits.clear();
        Simulate(30);
        EXPECT_EQ(Physics::CanCollide("BALL_GUIDE", "BALL"), c.collide);
        EXPECT_EQ(Position(guide).y < -0.5f, !c.collide) << "y " << Position(guide).y;
        if (!c.collide) {
            EXPECT_TRUE(log->hits.empty());
        }
        TearDown();
    }
}

TEST_F(ContactDeliveryTest, StepAskedForByAHandlerRunsAfterTheCurrentOne) {
    Physics::SetGravity({0, 0});
    // Serves as a clock: far above the wall and without gravity, it moves 0.02 to the right per
    // step, so its x tells how many steps have run.
    GameObject* mover = Ball("Mover", {0, 5}, 0.1f);
    Body(mover)->SetVelocity({1, 0});
    Block("Wall", {0.5f, 0}, {0.2f, 2});
    GameObject* ball = Ball("Ball", {0, 0}, 0.1f);
    Body(ball)->SetVelocity({1, 0});
    // A negative value means that no contact has come yet; the mover starts at x = 0 and moves
    // right, so a real reading cannot be negative.
    float moverAtHandler = -1;
    ball->AddComponent<ContactLog>()->onHit = [&](const engine::Collision2D&) {
        moverAtHandler = Position(mover).x;
        // This nested call must return without stepping, because the current step is still
        // delivering contacts. If the contact comes in step 15, the handler reads x = 0.30 and the
        // mover stands at 0.32 once the outer Simulate returns.
        Physics::Simulate(engine::Time::kFixedDelta);
    };
    int steps = 0;
    while (moverAtHandler < 0 && steps < 50) {
        Simulate();
        ++steps;
    }
    ASSERT_GE(moverAtHandler, 0);
    EXPECT_NEAR(moverAtHandler, 0.02f * steps, 1e-4) << "the handler sees the step that reported the contact";
    EXPECT_NEAR(Position(mover).x, 0.02f * (steps + 1), 1e-4)
        << "the asked-for step ran before Simulate returned";
}

}  // namespace
