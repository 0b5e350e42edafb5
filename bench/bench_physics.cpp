// Cost of the physics the battle leans on: one world step with a full board and a shot's worth of balls in
// flight, and the aim preview (up to 20 scripted steps of the guide alone among the board's statics per
// pointer move).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/ICollisionHandler.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

using engine::GameObject;
using engine::Physics;
using engine::Rigidbody2D;
using engine::RigidbodyType2D;
using engine::Vec2;

constexpr Vec2 kLaunch{0, 5};

GameObject* Make(const char* name, const char* tag, Vec2 at, GameObject* parent = nullptr) {
    GameObject* o = GameObject::Create(name, parent);
    o->SetTag(tag);
    o->transform().SetPosition(at);
    return o;
}

// 140 round pegs (radius 0.26 at scale 0.5) over 7.5 x 9 units under a board root, with side walls.
void BuildBoard() {
    engine::Runtime::Reset();
    engine::Scene::Active().SetName("Bench");
    Physics::Reset();
    Physics::SetCollision("BALL", "BALL", false);
    Physics::SetCollision("BALL_GUIDE", "BALL", false);
    GameObject* board = Make("Map", "Untagged", {0, 0});
    GameObject* pegs = Make("Parent_Peg", "Untagged", {0, 0}, board);
    for (int row = 0; row < 14; ++row)
        for (int col = 0; col < 10; ++col) {
            float x = -3.375f + col * 0.75f + (row % 2 ? 0.375f : 0);
            GameObject* peg = Make("Peg", "PEG", {x, 4.2f - row * (9.0f / 14)}, pegs);
            peg->transform().SetLocalScale({0.5f, 0.5f, 1});
            peg->AddComponent<engine::CircleCollider2D>()->SetRadius(0.26f);
        }
    for (float x : {-3.85f, 3.85f})
        Make("Block", "PEG_BLOCK", {x, 0}, board)->AddComponent<engine::BoxCollider2D>()->SetSize({0.2f, 12});
}

Rigidbody2D* MakeBall(const char* name, const char* tag, RigidbodyType2D type) {
    GameObject* o = Make(name, tag, kLaunch);
    auto* rb = o->AddComponent<Rigidbody2D>();
    rb->SetBodyType(type);
    o->transform().SetLocalScale({0.5f, 0.5f, 1});
    o->AddComponent<engine::CircleCollider2D>()->SetRadius(0.22f);
    return rb;
}

void Launch(Rigidbody2D* rb, float degrees) {
    rb->transform().SetPosition(kLaunch);
    rb->transform().SetRotation(degrees);
    rb->SetVelocity({});
    rb->AddRelativeForce({0, 150});
}

void BM_WorldStepBoardAndEightBalls(benchmark::State& state) {
    BuildBoard();
    std::vector<Rigidbody2D*> balls;
    for (int i = 0; i < 8; ++i) {
        balls.push_back(MakeBall("Ball", "BALL", RigidbodyType2D::Dynamic));
        Launch(balls.back(), 100.0f + 20.0f * i);
    }
    int64_t steps = 0;
    for (auto _ : state) {
        Physics::Simulate(engine::Time::kFixedDelta);
        ++steps;
        // Balls that fell through are shot again, so the board stays busy.
        for (size_t i = 0; i < balls.size(); ++i)
            if (balls[i]->transform().position().y < -5.5f)
                Launch(balls[i], 100.0f + 20.0f * (i + steps % 7));
    }
    state.SetItemsProcessed(steps);
    engine::Runtime::Reset();
}
BENCHMARK(BM_WorldStepBoardAndEightBalls);

struct GuideStop final : engine::Component, engine::ICollisionHandler {
    bool going = true;
    void OnCollisionEnter2D(const engine::Collision2D& c) override {
        if (c.tag() == "PEG" || c.tag() == "PEG_BLOCK") going = false;
    }
};

void BM_AimPreviewTwentySteps(benchmark::State& state) {
    BuildBoard();
    MakeBall("Ball", "BALL", RigidbodyType2D::Kinematic);  // parked at the launch point
    Rigidbody2D* guide = MakeBall("Guide", "BALL_GUIDE", RigidbodyType2D::Kinematic);
    guide->SetStepsAlone(true);
    auto* stop = guide->gameObject()->AddComponent<GuideStop>();
    std::vector<Vec2> line;
    int64_t previews = 0, steps = 0;
    for (auto _ : state) {
        // As a pointer move does: reset the guide, aim, push, then step it.
        guide->SetBodyType(RigidbodyType2D::Kinematic);
        guide->SetVelocity({});
        guide->gameObject()->SetActive(false);
        guide->SetBodyType(RigidbodyType2D::Dynamic);
        guide->gameObject()->SetActive(true);
        Launch(guide, 120.0f + static_cast<float>(previews % 120));
        stop->going = true;
        line.clear();
        for (int i = 0; i < 20; ++i) {
            line.push_back(guide->transform().position().xy());
            Physics::SimulateAlone(engine::Time::kFixedDelta);
            ++steps;
            if (!stop->going) break;
        }
        benchmark::DoNotOptimize(line.data());
        ++previews;
    }
    state.SetItemsProcessed(previews);
    state.counters["steps_per_preview"] =
        benchmark::Counter(static_cast<double>(steps) / static_cast<double>(previews ? previews : 1));
    engine::Runtime::Reset();
}
BENCHMARK(BM_AimPreviewTwentySteps);

}  // namespace
