/*
 * Checks the stepping itself: that it is repeatable, that contact callbacks arrive within the step
 * that causes them, and that frames turn into the right number of steps. The repeatability test
 * plays one shot twice in separate worlds and compares a hash of the tracks. The other tests run
 * short scenes per case, with SetUp() and TearDown() called by hand so that the cases don't share
 * a world.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "PhysicsFixture.h"
#include "engine/physics/Physics.h"

using namespace physics_test;
using engine::Physics;
using engine::RigidbodyType2D;
using engine::Time;

namespace {

using SimulationTest = PhysicsTest;

// A board of 140 pegs in staggered rows at peg scale, walls, and a ball launched at an angle.
GameObject* BuildShot() {
    for (int row = 0; row < 14; ++row)
        for (int col = 0; col < 10; ++col) {
            // Odd rows are shifted by 0.375, half the column spacing of 0.75, so a ball falling
            // between two pegs meets one in the next row.
            float x = -3.4f + col * 0.75f + (row % 2 ? 0.375f : 0);
            GameObject* peg = PhysicsTest::Peg("Peg", {x, 3.5f - row * 0.6f}, 0.26f);
            peg->transform().SetLocalScale({0.5f, 0.5f, 1});
        }
    PhysicsTest::Block("Block_L", {-3.9f, 0}, {0.2f, 12});
    PhysicsTest::Block("Block_R", {3.9f, 0}, {0.2f, 12});
    GameObject* ball = PhysicsTest::Ball("Ball", {0, 5}, 0.12f);
    // Local up turned by -110 degrees is about (0.94, -0.34), so the shot goes right and slightly
    // down into the pegs. The force takes effect in the first step.
    ball->transform().SetRotation(-110);
    PhysicsTest::Body(ball)->AddRelativeForce({0, 300});
    return ball;
}

// Xor and multiplication by an odd number are both reversible in 64 bits, so two tracks that
// differ in a single value can't end with the same hash. Hashing bits leaves no tolerance for
// rounding differences.
uint64_t Mix(uint64_t h, float v) {
    return (h ^ std::bit_cast<uint32_t>(v)) * 1099511628211ull;  // FNV-1a over the float bits
}

TEST_F(SimulationTest, SameShotInAFreshWorldGivesTheSameTrack) {
    auto run = [this](size_t& contacts) {
        SetUp();
        GameObject* ball = BuildShot();
        auto* log = ball->AddComponent<ContactLog>();
        uint64_t hash = 14695981039346656037ull;
        for (int i = 0; i < 300; ++i) {
            Simulate();
            hash = Mix(Mix(Mix(hash, Position(ball).x), Position(ball).y), ball->transform().rotation());
        }
        contacts = log->hits.size();
        TearDown();
        return hash;
    };
    size_t contactsA = 0, contactsB = 0;
    uint64_t a = run(contactsA), b = run(contactsB);
    EXPECT_GE(contactsA, 3u) << "the shot must go through the pegs to prove anything";
    EXPECT_EQ(contactsA, contactsB);
    EXPECT_EQ(a, b);
}

TEST_F(SimulationTest, ScriptedPreviewStopsAtTheStepWhoseContactClearedTheFlag) {
    struct Case {
        const char* name;
        bool peg;
    };
    for (const Case& c : {Case{"peg below", true}, Case{"nothing below", false}}) {
        SCOPED_TRACE(c.name);
        SetUp();
        if (c.peg) Peg("Peg", {0, -0.5f}, 0.13f);
        GameObject* guide = Ball("Guide", {0, 0}, 0.1f, RigidbodyType2D::Kinematic, "BALL_GUIDE");
        bool going = true;
        // The callback runs inside Physics::Simulate() and clears a local flag by reference, so
        // the loop below can test the flag as soon as the step returns.
        guide->AddComponent<ContactLog>()->onHit = [&](const engine::Collision2D& hit) {
            if (hit.tag() == "PEG") going = false;
        };
        Body(guide)->SetBodyType(RigidbodyType2D::Dynamic);
        std::vector<Vec2> points;
        for (int i = 0; i < 20; ++i) {
            // The position is stored before the step and the flag tested after it, so the place
            // reached by the contact step is never added.
            points.push_back(Position(guide));
            Physics::Simulate(Time::kFixedDelta);
            if (!going) break;
        }
        if (!c.peg) {
            EXPECT_EQ(points.size(), 20u);
        } else {
            EXPECT_LT(points.size(), 20u);
            EXPECT_GT(points.back().y, -0.5f + 0.23f) << "the last point is before the contact";
            // The radii add up to 0.13 + 0.1 = 0.23, the centre distance at touch; 0.02 is the
            // tolerance.
            EXPECT_LT(Vec2::Distance(Position(guide), {0, -0.5f}), 0.23f + 0.02f)
                << "the step that cleared the flag ended at the peg";
        }
        for (size_t i = 1; i < points.size(); ++i) EXPECT_LT(points[i].y, points[i - 1].y);
        TearDown();
    }
}

TEST_F(SimulationTest, AutomaticStepsFollowTheTimeScale) {
    struct Case {
        const char* name;
        float timeScale;
        bool automatic;
        int stepsPerFrame;
    };
    const Case cases[] = {
        {"normal", 1, true, 1},
        {"double speed", 2, true, 2},
        {"paused", 0, true, 0},
        {"scripted", 1, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Physics::SetGravity({0, 0});
        Physics::SetAutoSimulation(c.automatic);
        Time::SetTimeScale(c.timeScale);
        GameObject* mover = Ball("Mover", {0, 0});
        Body(mover)->SetVelocity({1, 0});
        // At speed 1 without gravity a step moves the ball by 0.02, so the distance counts the
        // steps: five frames give 0.1 at normal speed and 0.2 at double speed.
        Step(5, Time::kFixedDelta);
        EXPECT_NEAR(Position(mover).x, 5 * c.stepsPerFrame * Time::kFixedDelta, 1e-5);
        TearDown();
    }
}

}  // namespace
