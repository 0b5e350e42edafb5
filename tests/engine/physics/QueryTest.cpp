/*
 * Checks what point and ray queries return for colliders placed by the shared fixture. The tests
 * create named objects, run steps, change transforms or enabled states from code, and compare the
 * names that come back. Point queries are expected to follow such a change both straight after it
 * and after a further step. Ray hits are compared in the order returned, point hits as a sorted
 * list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "PhysicsFixture.h"
#include "engine/core/Runtime.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Physics.h"

using namespace physics_test;
using engine::Physics;

namespace {

using QueryTest = PhysicsTest;

// Sorting makes the comparison independent of the order of the hits. Duplicates stay in, so a
// collider reported twice fails the test.
std::vector<std::string> Names(const std::vector<engine::Collider2D*>& hits) {
    std::vector<std::string> out;
    for (auto* c : hits) out.push_back(c->gameObject()->name());
    std::sort(out.begin(), out.end());
    return out;
}

TEST_F(QueryTest, PointQueryReturnsEveryColliderAtThePoint) {
    Peg("Circle", {0.1f, 0}, 0.2f);
    Ball("Ball", {-0.1f, 0}, 0.2f, engine::RigidbodyType2D::Kinematic);
    // Half the side is 0.45, so the unturned box starts at x = 0.15 and misses the origin. Turned,
    // its corner lies 0.45 * 1.414 = 0.636 from the centre, which spans the 0.6 gap. FlatBox is
    // the unturned control.
    GameObject* turned = Block("TurnedBox", {0.6f, 0}, {0.9f, 0.9f}, "PEG_BG");
    turned->transform().SetRotation(45);  // its corner now reaches the origin
    Block("FlatBox", {0.6f, 0}, {0.9f, 0.9f}, "PEG_BG");
    Peg("Inactive", {0, 0}, 0.3f)->SetActive(false);
    Peg("Disabled", {0, 0}, 0.3f)->GetComponent<engine::Collider2D>()->SetEnabled(false);
    Peg("Far", {2, 0}, 0.2f);
    Object("Edge", "PEG_BLOCK", {0, 0})->AddComponent<engine::EdgeCollider2D>();
    GameObject* moved = Peg("Moved", {5, 5}, 0.2f);
    GameObject* tiny = Peg("Scale0", {0, 0}, 0.3f);
    tiny->transform().SetLocalScale({0, 0, 1});

    Simulate();
    moved->transform().SetPosition({0, 0.1f});  // moved by code after the last step
    EXPECT_EQ(Names(Physics::OverlapPointAll({0, 0})),
              (std::vector<std::string>{"Ball", "Circle", "Moved", "TurnedBox"}));

    // A peg grown from scale 0 to 0.5 with its collider on: radius 0.3 * 0.5.
    tiny->transform().SetLocalScale({0.5f, 0.5f, 1});
    // At 0.14 below the origin Scale0, with radius 0.15, is still hit; at 0.16 it is not. Moved
    // drops out because its centre is 0.24 away and its radius 0.2.
    EXPECT_EQ(Names(Physics::OverlapPointAll({0, -0.14f})),
              (std::vector<std::string>{"Ball", "Circle", "Scale0"}));
    EXPECT_EQ(Names(Physics::OverlapPointAll({0, -0.16f})), (std::vector<std::string>{"Ball", "Circle"}));
}

// Steps that found a peg in place may skip it later only while nothing above or at it changed since.
TEST_F(QueryTest, PegFollowsEveryLaterChangeOfItsChain) {
    struct Case {
        const char* what;
        std::function<void(GameObject* root, GameObject* board, GameObject* peg)> change;
        Vec2 now;  // where the peg's centre is after the change
    };
    // The peg starts at (1, 0) under a board at the origin: a 90 degree turn takes it to (0, 1),
    // and doubling the board's scale takes it to (2, 0) with radius 0.4.
    const Case cases[] = {
        {"root moved", [](GameObject* r, GameObject*, GameObject*) { r->transform().SetPosition({0, 2}); }, {1, 2}},
        {"board turned", [](GameObject*, GameObject* b, GameObject*) { b->transform().SetRotation(90); }, {0, 1}},
        {"board scaled", [](GameObject*, GameObject* b, GameObject*) { b->transform().SetLocalScale({2, 2, 1}); },
         {2, 0}},
        {"peg moved", [](GameObject*, GameObject*, GameObject* p) { p->transform().SetLocalPosition({1, -2, 0}); },
         {1, -2}},
        {"board moved while the peg was off",
         [](GameObject*, GameObject* b, GameObject* p) {
             auto* c = p->GetComponent<engine::Collider2D>();
             // The board moves between two steps that run with this collider off, so enabling it
             // again has to bring in the new place rather than the one last stepped.
             c->SetEnabled(false);
             Simulate();
             b->transform().SetPosition({0, -3});
             Simulate();
             c->SetEnabled(true);
         },
         {1, -3}},
    };
    for (const Case& c : cases) {
        engine::Physics::Reset();
        engine::Physics::SetAutoSimulation(false);
        GameObject* root = Object("Root", "Untagged", {0, 0});
        GameObject* board = Object("Board", "Untagged", {0, 0});
        board->SetParent(root, false);
        GameObject* peg = Peg("Peg", {1, 0}, 0.2f);
        peg->SetParent(board, false);
        GameObject* still = Peg("Still", {-1, 0}, 0.2f);
        still->SetParent(board, false);
        Simulate(3);
        c.change(root, board, peg);
        Simulate();
        // Off-centre by more than the unscaled radius: only the doubled one reaches it.
        const Vec2 probe = c.now + Vec2{0, 0.3f};
        const bool scaled = std::string(c.what) == "board scaled";
        EXPECT_EQ(Names(Physics::OverlapPointAll(scaled ? probe : c.now)), (std::vector<std::string>{"Peg"}))
            << c.what;
        EXPECT_TRUE(Physics::OverlapPointAll({1, 0}).empty()) << c.what;
        const Vec2 stillAt = Position(still);
        EXPECT_EQ(Names(Physics::OverlapPointAll(stillAt)), (std::vector<std::string>{"Still"})) << c.what;
        // The zero-length frame lets the destroy take effect before the next case builds objects
        // with the same names.
        GameObject::Destroy(root);
        engine::Runtime::Frame(0);
    }
}

TEST_F(QueryTest, RayQueryReturnsEveryHitNearestFirst) {
    Peg("P3", {3, 0}, 0.2f);
    Peg("P1", {1, 0}, 0.2f);
    Peg("P2", {2, 0}, 0.2f);
    Peg("Aside", {2, 1}, 0.2f);
    // The direction has length 2, yet the expected distances are 0.8, 1.8 and 2.8, so the query
    // has to normalise it. The pegs are created out of order, and Aside lies 1 off the ray with
    // radius 0.2.
    auto hits = Physics::RaycastAll({0, 0}, {2, 0}, 10);
    ASSERT_EQ(hits.size(), 3u);
    const char* expected[] = {"P1", "P2", "P3"};
    for (size_t i = 0; i < hits.size(); ++i) {
        EXPECT_EQ(hits[i].gameObject()->name(), expected[i]);
        EXPECT_NEAR(hits[i].distance, (i + 1) - 0.2f, 1e-4);
        EXPECT_NEAR(hits[i].normal.x, -1, 1e-4);
    }
    // P2 is entered at 1.8 and P3 at 2.8, so a length of 1.9 gives two hits. A zero direction
    // gives none.
    EXPECT_EQ(Physics::RaycastAll({0, 0}, {1, 0}, 1.9f).size(), 2u);
    EXPECT_TRUE(Physics::RaycastAll({0, 0}, {0, 0}, 10).empty());
}

}  // namespace
