/*
 * Runs lines, trails and particles through whole frames, then checks the pixels the headless
 * renderer leaves and the components' own counts. Pixels come from the last frame, so a change
 * needs another Runtime::Frame before it can be seen. In the 200 x 200 view 100 pixels span one
 * world unit. The time scale outlives a single call, so tests that set it to 0 put it back to 1
 * before going on.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/core/Time.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/TrailRenderer.h"

using namespace engine;
using render_test::RenderFixture;

namespace {

using render_test::Px;
constexpr Px kBlack{0, 0, 0}, kWhite{255, 255, 255};

class WorldRenderersTest : public RenderFixture {};

TEST_F(WorldRenderersTest, LinePointsFollowTheObjectInLocalSpace) {
    MakeView(200, 200);
    auto* go = GameObject::Create("aim");
    auto* line = go->AddComponent<LineRenderer>();
    line->startWidth = line->endWidth = 0.1f;
    // The aim stub: placed at the launch point, turned 180 degrees, a second point 0.8 along its up.
    go->transform().SetPosition({0.2f, 0.3f, 0});
    // The half turn takes (0, 0.8) to (0, -0.8), so the line runs from (0.2, 0.3) down to (0.2,
    // -0.5), with (0.2, -0.1) as its midpoint.
    go->transform().SetRotation(180);
    line->SetPositionCount(2);
    line->SetPosition(0, {0, 0, 0});
    line->SetPosition(1, {0, 0.8f, 0});
    Runtime::Frame(1.0 / 60);
    EXPECT_EQ(PixelAtWorld({0.2f, -0.1f}), kWhite);  // below the object: local up now points down
    EXPECT_EQ(PixelAtWorld({0.2f, 0.5f}), kBlack);
    EXPECT_EQ(PixelAtWorld({0.4f, -0.1f}), kBlack);  // only 0.1 wide

    // Taken as world points, the same positions ignore the object: the line now runs from (0, 0)
    // to (0, 0.8).
    line->useWorldSpace = true;
    Runtime::Frame(1.0 / 60);
    EXPECT_EQ(PixelAtWorld({0, 0.4f}), kWhite);

    // Count changes keep the points that stay; bad indices are ignored.
    line->SetPositionCount(3);
    // A point added by growing the count starts as a copy of the last one, not at the origin.
    EXPECT_EQ(line->GetPosition(2), Vec3(0, 0.8f, 0));
    line->SetPosition(7, {1, 1, 1});
    EXPECT_EQ(line->GetPosition(7), Vec3());
    line->SetPositionCount(0);
    Runtime::Frame(1.0 / 60);
    EXPECT_EQ(renderer->lastItemCount(), 0);
}

TEST_F(WorldRenderersTest, TrailRecordsMovementExpiresAndClears) {
    MakeView(200, 200);
    auto* go = GameObject::Create("ball");
    auto* trail = go->AddComponent<TrailRenderer>();
    trail->time = 0.5f;
    trail->startWidth = trail->endWidth = 0.1f;
    trail->endColor = Color::White();
    // Ten frames last 0.2 s, inside the 0.5 s life, so no point has expired when they are counted.
    for (int i = 0; i < 10; ++i) {
        go->transform().SetPosition({-0.8f + 0.1f * static_cast<float>(i), 0, 0});
        Runtime::Frame(0.02);
    }
    EXPECT_EQ(trail->pointCount(), 10);
    EXPECT_EQ(PixelAtWorld({-0.45f, 0}), kWhite);  // between recorded points

    trail->Clear();
    EXPECT_EQ(trail->pointCount(), 0);
    Runtime::Frame(0.02);
    EXPECT_EQ(PixelAtWorld({-0.45f, 0}), kBlack);

    // Standing still adds nothing; old points expire after `time` of scaled time, and a paused game keeps
    // them.
    Runtime::Frame(0.02);
    EXPECT_EQ(trail->pointCount(), 1);
    go->transform().SetPosition({0.5f, 0, 0});
    Runtime::Frame(0.02);
    EXPECT_EQ(trail->pointCount(), 2);
    Time::SetTimeScale(0);
    // These frames add up to 1.2 s unscaled, more than twice the life, yet no scaled time passes.
    for (int i = 0; i < 60; ++i) Runtime::Frame(0.02);
    EXPECT_EQ(trail->pointCount(), 2);
    Time::SetTimeScale(1);
    // With emission off no new point replaces the old ones, and 30 x 0.02 = 0.6 s outlasts both.
    trail->emitting = false;
    for (int i = 0; i < 30; ++i) Runtime::Frame(0.02);
    EXPECT_EQ(trail->pointCount(), 0);
}

TEST_F(WorldRenderersTest, ParticlesEmitAtTheirRateOnScaledTime) {
    MakeView(200, 200);
    auto* go = GameObject::Create("fx");
    auto* fx = go->AddComponent<ParticleEmitter>();
    fx->rate = 50;
    fx->lifetime = 10;
    fx->speed = 0;
    fx->startSize = fx->endSize = 0.2f;
    fx->endColor = Color::White();
    EXPECT_TRUE(fx->isPlaying());  // plays on awake
    for (int i = 0; i < 10; ++i) Runtime::Frame(0.02);
    const int emitted = fx->particleCount();
    EXPECT_NEAR(emitted, 10, 1);  // 0.2 s at 50 a second
    EXPECT_EQ(PixelAtWorld({0, 0}), kWhite);

    Time::SetTimeScale(0);
    for (int i = 0; i < 10; ++i) Runtime::Frame(0.02);
    EXPECT_EQ(fx->particleCount(), emitted);
    Time::SetTimeScale(1);

    fx->Stop();
    Runtime::Frame(0.02);
    EXPECT_EQ(fx->particleCount(), emitted);  // stopping lets live ones finish
    // The live particles are already older than 0.01 s, so the shorter life must reach those
    // emitted before the change.
    fx->lifetime = 0.01f;
    Runtime::Frame(0.02);
    EXPECT_EQ(fx->particleCount(), 0);

    fx->lifetime = 10;
    // Four frames at this rate give 0.08 x 50 = 4 particles, one over the cap.
    fx->maxParticles = 3;
    fx->Play();
    for (int i = 0; i < 4; ++i) Runtime::Frame(0.02);
    EXPECT_EQ(fx->particleCount(), 3);
    go->SetActive(false);
    EXPECT_EQ(fx->particleCount(), 0);
}

}  // namespace
