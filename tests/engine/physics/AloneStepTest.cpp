#include "BuildPaths.h"
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "PhysicsFixture.h"
#include "engine/physics/Physics.h"

using namespace physics_test;
using engine::Physics;
using engine::Rigidbody2D;
using engine::RigidbodyType2D;
using engine::Time;

namespace {

// The physics the game's boards are made of, from a template file: hierarchy, tags, transforms and
// colliders (everything else in it is ignored).
GameObject* Build(const nlohmann::json& j, GameObject* parent) {
    GameObject* o = GameObject::Create(j.value("name", ""), parent);
    o->SetTag(j.value("tag", "Untagged"));
    auto vec = [](const nlohmann::json& v) {
        return engine::Vec3{v[0], v[1], v.size() > 2 ? float(v[2]) : 0};
    };
    const nlohmann::json t = j.value("transform", nlohmann::json::object());
    if (t.contains("position")) o->transform().SetLocalPosition(vec(t["position"]));
    if (t.contains("rotation")) o->transform().SetLocalRotation(t["rotation"]);
    if (t.contains("scale")) o->transform().SetLocalScale(vec(t["scale"]));
    for (const auto& c : j.value("components", nlohmann::json::array())) {
        if (c["type"] == "CircleCollider2D")
            o->AddComponent<engine::CircleCollider2D>()->SetRadius(c["radius"]);
        if (c["type"] == "BoxCollider2D")
            o->AddComponent<engine::BoxCollider2D>()->SetSize(vec(c["size"]).xy());
    }
    for (const auto& child : j.value("children", nlohmann::json::array())) Build(child, o);
    if (!j.value("active", true)) o->SetActive(false);
    return o;
}

nlohmann::json Template(const std::string& path) {
    std::ifstream in(std::string(PEG_SOURCE_ASSETS) + "/Prefabs/" + path + ".json");
    return nlohmann::json::parse(in);
}

const nlohmann::json& Child(const nlohmann::json& j, std::string_view name) {
    for (const auto& c : j["children"])
        if (c["name"] == name) return c;
    throw std::runtime_error("no child " + std::string(name));
}

// A battle board: the field's walls and exits, the parked ball, and the pegs of map `idx` under them.
struct Board {
    GameObject* field = nullptr;
    std::vector<GameObject*> pegs;
    Vec2 launch{0, 1.2f};

    explicit Board(int idx) {
        field = GameObject::Create("PegField");
        const nlohmann::json root = Template("Battle/BattleRoot");
        for (const auto& part : Child(Child(root, "PegManager"), "PegField")["children"])
            if (std::string(part["name"]).starts_with("Block_")) Build(part, field);
        GameObject* map = Build(Template("Peg_Map/Map_" + std::to_string(idx)), field);
        map->ForEachInTree([&](GameObject* o) {
            if (o->CompareTag("PEG")) pegs.push_back(o);
        });
        PhysicsTest::Ball("Ball", launch, 0.28f, RigidbodyType2D::Kinematic)
            ->transform()
            .SetLocalScale({0.5f, 0.5f, 1});
        // The battle's filter: balls and guides touch pegs and blocks only.
        Physics::SetCollision("BALL", "BALL", false);
        Physics::SetCollision("BALL", "BALL_GUIDE", false);
        Physics::SetCollision("BALL_GUIDE", "BALL_GUIDE", false);
    }
};

// The aim line's body, previewed as the shot controller does it.
struct Guide {
    Rigidbody2D* body = nullptr;
    bool going = true;
    bool stopAtBlocks = true;
    std::vector<GameObject*> hit;

    explicit Guide(bool alone) {
        GameObject* o = PhysicsTest::Ball(alone ? "GuideAlone" : "Guide", {0, 1.2f}, 0.28f,
                                          RigidbodyType2D::Kinematic, "BALL_GUIDE");
        o->transform().SetLocalScale({0.5f, 0.5f, 1});
        body = PhysicsTest::Body(o);
        body->SetBullet(true);
        body->SetStepsAlone(alone);
        o->AddComponent<ContactLog>()->onHit = [this](const engine::Collision2D& c) {
            hit.push_back(c.gameObject);
            if (c.tag() == "PEG" || (stopAtBlocks && c.tag() == "PEG_BLOCK")) going = false;
        };
    }

    // Reset at the launch point, aim, push, then up to 20 steps until the first peg (or block).
    std::vector<Vec2> Preview(Vec2 launch, float degrees) {
        body->SetBodyType(RigidbodyType2D::Kinematic);
        body->SetVelocity({});
        body->SetAngularVelocity(0);
        body->transform().SetPosition(launch);
        body->gameObject()->SetActive(false);
        body->transform().SetRotation(degrees);
        body->gameObject()->SetActive(true);
        body->SetBodyType(RigidbodyType2D::Dynamic);
        body->AddRelativeForce({0, 350});
        going = true;
        hit.clear();
        std::vector<Vec2> points;
        for (int i = 0; i < 20 && going; ++i) {
            points.push_back(PhysicsTest::Position(body->gameObject()));
            if (body->stepsAlone())
                Physics::SimulateAlone(Time::kFixedDelta);
            else
                Physics::Simulate(Time::kFixedDelta);
        }
        return points;
    }
};

using AloneStepTest = PhysicsTest;

// Stepping the guide alone must draw the very points stepping the whole world drew, and stop at the same
// step: on real boards, over a fan of aims, with bounces off the walls, and after the board changed.
TEST_F(AloneStepTest, PreviewMatchesTheWholeWorldOnRealBoards) {
    for (int idx : {3, 6, 17, 19}) {
        SCOPED_TRACE("board " + std::to_string(idx));
        SetUp();
        Board board(idx);
        Guide whole(false), alone(true);
        int bounced = 0;
        for (bool stopAtBlocks : {true, false}) {
            whole.stopAtBlocks = alone.stopAtBlocks = stopAtBlocks;
            for (float degrees = 0; degrees < 360; degrees += 5) {
                auto expected = whole.Preview(board.launch, degrees);
                EXPECT_EQ(alone.Preview(board.launch, degrees), expected) << degrees << " degrees";
                EXPECT_EQ(alone.hit, whole.hit) << degrees << " degrees";
                if (!stopAtBlocks && !whole.hit.empty() && whole.hit[0]->CompareTag("PEG_BLOCK")) ++bounced;
            }
        }
        EXPECT_GT(bounced, 0) << "some previews must bounce off a wall to prove the copies beyond it";

        // The board changes between two pointer moves: the copies must follow.
        whole.stopAtBlocks = alone.stopAtBlocks = true;
        const float aim = 180;
        whole.Preview(board.launch, aim);
        ASSERT_FALSE(whole.hit.empty());
        GameObject* peg = whole.hit[0];
        const std::function<void()> changes[] = {
            [&] { peg->SetActive(false); },
            [&] { peg->SetActive(true); },
            [&] {
                peg->transform().SetPosition(peg->transform().position() + engine::Vec3{0.12f, 0.3f, 0});
            },
            [&] {
                peg->transform().SetLocalScale({0.9f, 0.9f, 1});
            },
            [&] {
                board.pegs.back()->transform().SetPosition({board.launch.x, board.launch.y - 0.9f, 0});
            },
        };
        for (size_t i = 0; i < std::size(changes); ++i) {
            changes[i]();
            auto expected = whole.Preview(board.launch, aim);
            EXPECT_EQ(alone.Preview(board.launch, aim), expected) << "change " << i;
            EXPECT_EQ(alone.hit, whole.hit) << "change " << i;
        }
        TearDown();
    }
}

// A step reads back the poses it took from code, moved or not: a step alone must leave the transforms
// of the other bodies as a step of the world does, or the parked ball would launch along another angle.
TEST_F(AloneStepTest, StepAloneReadsBackPosesTakenFromCode) {
    GameObject* parked = Ball("Parked", {0.3f, 1.2f}, 0.1f, RigidbodyType2D::Kinematic);
    Ball("Guide", {0, 0}, 0.1f, RigidbodyType2D::Dynamic, "BALL_GUIDE");
    Body(GameObject::Find("Guide"))->SetStepsAlone(true);
    bool readBackChangesSome = false;
    for (float degrees = -179.3f; degrees < 180; degrees += 7.3f) {
        parked->transform().SetRotation(degrees);
        Simulate();
        const float whole = parked->transform().rotation();
        readBackChangesSome |= whole != degrees;
        parked->transform().SetRotation(degrees);
        Physics::SimulateAlone(Time::kFixedDelta);
        EXPECT_EQ(parked->transform().rotation(), whole) << degrees;
    }
    EXPECT_TRUE(readBackChangesSome) << "no angle shows the read-back";
}

// A body stepping alone and the rest of the world do not move each other, nor meet.
TEST_F(AloneStepTest, EachStepMovesOnlyItsOwnBodies) {
    Block("Floor", {0, -1}, {20, 0.2f});
    GameObject* ball = Ball("Ball", {0, 0.5f});
    GameObject* guide = Ball("Guide", {0, 0}, 0.1f, RigidbodyType2D::Dynamic, "BALL_GUIDE");
    Body(guide)->SetStepsAlone(true);
    Body(guide)->AddForce({0, 100});  // waits for the guide's own step

    Simulate(40);
    EXPECT_NEAR(Position(ball).y, -0.8f, 0.02f) << "the ball fell through where the guide is";
    EXPECT_EQ(Position(guide), (Vec2{0, 0}));
    EXPECT_TRUE(Physics::OverlapPointAll({0, 0}).empty());

    const Vec2 ballAt = Position(ball);
    for (int i = 0; i < 5; ++i) Physics::SimulateAlone(Time::kFixedDelta);
    EXPECT_EQ(Position(ball), ballAt);
    EXPECT_GT(Position(guide).y, 0.1f) << "its force pushed it up in its first step";

    // Back in the world, it lands on the ball.
    Body(guide)->SetStepsAlone(false);
    EXPECT_EQ(Physics::OverlapPointAll(Position(guide)).size(), 1u);
    Simulate(150);
    EXPECT_NEAR(Position(guide).y, -0.6f, 0.02f);
}

}  // namespace
