/*
 * Checks tween values frame by frame, from easing, delays and loops to time scale, jumps, shakes
 * and getter/setter targets. A test starts a tween, moves the clock with Run(frames, seconds per
 * frame) or RunFor(seconds), then compares the transform, or a variable written by the tween's
 * callback, with a value worked out by hand. Where a test sets Ease::Linear the expected value is
 * plain interpolation; otherwise the ease shapes it. Options are chained before the first frame
 * runs, and From moves the target at once.
 */
#include <cmath>

#include "TweenFixture.h"
#include "engine/Random.h"
#include "engine/tween/TransformTween.h"
#include "engine/tween/Tween.h"

using namespace engine;

namespace {

class TweenTiming : public TweenFixture {
  protected:
    GameObject* go = GameObject::Create("Mover");
    Transform& tr() { return go->transform(); }
};

TEST_F(TweenTiming, MovesWithTheDefaultOutQuadAndCompletesOnce) {
    int completed = 0;
    Tween t = TransformTween::MoveLocal(tr(), {10, 0, 0}, 1).OnComplete([&] { ++completed; });
    Run(1, 0.25);
    EXPECT_NEAR(tr().localPosition().x, 4.375f, 1e-4f);  // 10 * out-quad(0.25)
    Run(3, 0.25);
    EXPECT_FLOAT_EQ(tr().localPosition().x, 10);
    EXPECT_FALSE(t.IsActive());
    // Four more frames past the end would raise the count if a finished tween still reported
    // completion.
    Run(4, 0.25);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTiming, DefaultEaseIsConfigurableAndUnsetMeansDefault) {
    TweenManager::SetDefaultEase(Ease::Linear);
    TransformTween::MoveLocalX(tr(), 10, 1);
    // Unset undoes the in-quad set just before it: y reads 2.5 like x, where in-quad would give 10
    // * 0.0625 = 0.625.
    TransformTween::MoveLocalY(tr(), 10, 1).SetEase(Ease::InQuad).SetEase(Ease::Unset);
    Run(1, 0.25);
    EXPECT_NEAR(tr().localPosition().x, 2.5f, 1e-4f);
    EXPECT_NEAR(tr().localPosition().y, 2.5f, 1e-4f);
}

TEST_F(TweenTiming, DelayTakesTheStartValueWhenItEndsUnlessFromGaveOne) {
    GameObject* other = GameObject::Create("Other");
    TransformTween::MoveLocalX(tr(), 10, 1).SetEase(Ease::Linear).SetDelay(0.5f);
    TransformTween::MoveLocalX(other->transform(), 10, 1).SetEase(Ease::Linear).SetDelay(0.5f).From(4.0f);
    EXPECT_FLOAT_EQ(other->transform().localPosition().x, 4);  // shown at once, before any frame
    Run(1, 0.25);
    tr().SetLocalPosition({6, 0, 0});  // moved during the delay: the tween starts from here
    EXPECT_FLOAT_EQ(other->transform().localPosition().x, 4);
    Run(1, 0.25);
    // Two frames after the delay both tweens are half done: 6 + (10 - 6) / 2 = 8 for the one that
    // read its start late, 4 + (10 - 4) / 2 = 7 for the one that got it from From.
    Run(2, 0.25);
    EXPECT_NEAR(tr().localPosition().x, 8, 1e-4f);
    EXPECT_NEAR(other->transform().localPosition().x, 7, 1e-4f);
}

struct LoopCase {
    LoopType type;
    // In-quad a quarter into a play gives 10 * 0.0625 = 0.625. Yoyo's second play is then at 0.75
    // on its way back, giving 10 * 0.5625 = 5.625, and Incremental adds 10 for each finished play:
    // 10.625, then 20 + 2.5.
    float at1_25, at2_5, atEnd;
};

// 0 to 10 over 1 s with in-quad, three plays.
TEST_F(TweenTiming, LoopTypesRepeatAsTheyShould) {
    const LoopCase cases[] = {
        {LoopType::Restart, 0.625f, 2.5f, 10},
        {LoopType::Yoyo, 5.625f, 2.5f, 10},  // the second play runs backwards
        {LoopType::Incremental, 10.625f, 22.5f, 30},
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        TweenManager::Reset();
        float v = -1;
        Tween t = Tween::Value(0, 10, 1, [&](float x) { v = x; }).SetEase(Ease::InQuad).SetLoops(3, c.type);
        RunFor(1.25);
        EXPECT_NEAR(v, c.at1_25, 1e-4f);
        RunFor(1.25);
        EXPECT_NEAR(v, c.at2_5, 1e-4f);
        RunFor(1);
        EXPECT_NEAR(v, c.atEnd, 1e-4f);
        EXPECT_FALSE(t.IsActive());
    }
}

TEST_F(TweenTiming, YoyoWithAnEvenCountEndsAtTheStart) {
    float v = -1;
    Tween::Value(0, 10, 0.5f, [&](float x) { v = x; }).SetLoops(2, LoopType::Yoyo);
    // Two plays take 1 s; the extra half second shows that the value stays put after the end.
    RunFor(1.5);
    EXPECT_FLOAT_EQ(v, 0);
}

TEST_F(TweenTiming, ZeroAndOneLoopPlayOnceMinusOneNeverEnds) {
    for (int loops : {0, 1}) {
        Tween t = Tween::Value(0, 1, 0.5f, nullptr).SetLoops(loops);
        RunFor(0.5);
        EXPECT_FALSE(t.IsActive()) << loops;
    }
    Tween endless = Tween::Value(0, 1, 0.5f, nullptr).SetLoops(-1);
    RunFor(20);
    EXPECT_TRUE(endless.IsActive());
}

TEST_F(TweenTiming, RelativeEndIsAddedToTheStart) {
    tr().SetLocalPosition({100, 5, 0});
    TransformTween::MoveLocal(tr(), {50, 0, 0}, 0.5f).SetRelative();
    RunFor(0.5);
    EXPECT_FLOAT_EQ(tr().localPosition().x, 150);
    EXPECT_FLOAT_EQ(tr().localPosition().y, 5);
}

TEST_F(TweenTiming, SpeedBasedDurationIsDistanceAtStartOverSpeed) {
    // With SetSpeedBased the last argument is a speed: the distance from the origin to (3, 4) is
    // 5, so at 10 units per second the tween lasts 0.5 s and the first frame covers half of it.
    Tween t = TransformTween::MoveLocal(tr(), {3, 4, 0}, 10).SetSpeedBased().SetEase(Ease::Linear);
    Run(1, 0.25);
    EXPECT_NEAR(tr().localPosition().x, 1.5f, 1e-4f);
    EXPECT_NEAR(tr().localPosition().y, 2.0f, 1e-4f);
    Run(1, 0.25);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FLOAT_EQ(tr().localPosition().y, 4);
}

TEST_F(TweenTiming, RotationGoesPast360WithoutWrapping) {
    TransformTween::RotateLocal(tr(), 720, 1).SetEase(Ease::Linear);
    RunFor(0.5);
    EXPECT_NEAR(tr().localRotation(), 360, 1e-3f);
    RunFor(0.5);
    EXPECT_FLOAT_EQ(tr().localRotation(), 720);

    GameObject* spinner = GameObject::Create("Spinner");
    TransformTween::RotateLocal(spinner->transform(), -360, 1).SetEase(Ease::Linear).SetLoops(-1);
    // Two whole turns and a quarter of the third. The restarting loop begins again at 0, so the
    // angle is -90 and not -810.
    RunFor(2.25);
    EXPECT_NEAR(spinner->transform().localRotation(), -90, 1e-3f);
}

TEST_F(TweenTiming, ScaledTweensFollowTheTimeScaleUnscaledOnesDoNot) {
    float scaled = 0, unscaled = 0;
    Tween::Value(0, 1, 1, [&](float v) { scaled = v; }).SetEase(Ease::Linear);
    Tween::Value(0, 1, 1, [&](float v) { unscaled = v; }).SetEase(Ease::Linear).SetUnscaled();
    Time::SetTimeScale(0);
    RunFor(0.5);
    EXPECT_FLOAT_EQ(scaled, 0);
    EXPECT_NEAR(unscaled, 0.5f, 1e-4f);
    Time::SetTimeScale(2);
    // At scale 2 this frame counts as 0.25 s for the scaled tween, while the unscaled one adds the
    // plain 0.125 to its 0.5.
    Run(1, 0.125);
    EXPECT_NEAR(scaled, 0.25f, 1e-4f);
    EXPECT_NEAR(unscaled, 0.625f, 1e-4f);
}

TEST_F(TweenTiming, IntValuesAreRoundedToTheNearest) {
    std::vector<int> seen;
    Tween::ValueInt(0, 3, 1, [&](int v) { seen.push_back(v); }).SetEase(Ease::Linear);
    RunFor(1);
    // The setter runs once per frame, and 2 comes twice because a repeated value is still
    // reported.
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 2, 3}));  // 0.75, 1.5, 2.25, 3
}

TEST_F(TweenTiming, JumpArcsPeakAtPowerAndLandOnTheEnd) {
    TransformTween::Jump(tr(), {4, 0, 0}, 2, 1, 1).SetEase(Ease::Linear);
    RunFor(0.5);
    EXPECT_NEAR(tr().position().x, 2, 1e-4f);
    EXPECT_NEAR(tr().position().y, 2, 1e-4f);
    RunFor(0.5);
    EXPECT_FLOAT_EQ(tr().position().x, 4);
    EXPECT_FLOAT_EQ(tr().position().y, 0);

    GameObject* hopper = GameObject::Create("Hopper");
    // Two hops share the one second, so the first peaks at 0.25 s and lands at 0.5 s.
    TransformTween::JumpLocal(hopper->transform(), {0, 0, 0}, 1, 2, 1).SetEase(Ease::Linear);
    RunFor(0.25);
    EXPECT_NEAR(hopper->transform().localPosition().y, 1, 1e-4f);  // top of the first of two hops
    RunFor(0.25);
    EXPECT_NEAR(hopper->transform().localPosition().y, 0, 1e-4f);
}

TEST_F(TweenTiming, ShakeStaysWithinItsStrengthAndEndsWhereItStarted) {
    Random::Seed(7);
    tr().SetLocalPosition({0, 3, 0});
    TransformTween::ShakePosition(tr(), 0.4f, {0.6f, 0.3f, 0}, 10, 90);
    float maxX = 0, maxY = 0;
    for (int i = 0; i < 40; ++i) {
        Run(1, 0.01);
        maxX = std::max(maxX, std::fabs(tr().localPosition().x));
        maxY = std::max(maxY, std::fabs(tr().localPosition().y - 3));
    }
    // Catches a shake that does not move at all, which the upper bounds below would accept.
    EXPECT_GT(maxX + maxY, 0.1f);
    EXPECT_LE(maxX, 0.6f + 1e-4f);
    EXPECT_LE(maxY, 0.3f + 1e-4f);
    // Forty steps of 0.01 s add up to about the 0.4 s duration; one more takes the clock past it
    // whatever the rounding, and the start must then be back exactly.
    Run(1, 0.01);
    EXPECT_EQ(tr().localPosition(), (Vec3{0, 3, 0}));
}

// Colours and fills of widgets are getter/setter targets on their component.
struct Swatch : Component {
    Color color = Color::White();
    float fill = 1;
};

TEST_F(TweenTiming, ColourAndFillThroughGetterAndSetter) {
    auto* s = go->AddComponent<Swatch>();
    Tween::ToColor(
        s, [s] { return s->color; }, [s](Color c) { s->color = c; }, Color::Red(), 0.5f)
        .SetEase(Ease::Linear)
        .From(Color{0, 0, 1, 0});
    // Without From the start is the 1 that the getter reads, so halfway to 0.5 is 0.75.
    Tween::ToFloat(
        s, [s] { return s->fill; }, [s](float f) { s->fill = f; }, 0.5f, 0.5f)
        .SetEase(Ease::Linear);
    EXPECT_EQ(s->color, (Color{0, 0, 1, 0}));
    RunFor(0.25);
    EXPECT_NEAR(s->color.r, 0.5f, 1e-4f);
    EXPECT_NEAR(s->color.b, 0.5f, 1e-4f);
    EXPECT_NEAR(s->color.a, 0.5f, 1e-4f);
    EXPECT_NEAR(s->fill, 0.75f, 1e-4f);
}

TEST_F(TweenTiming, AnchoredAndSizeMoveTheRect) {
    tr().SetAnchoredPosition({0, 0});
    TransformTween::MoveAnchoredX(tr(), 800, 1).SetEase(Ease::Linear).From(0.0f);
    TransformTween::Size(tr(), {300, 320}, 1).SetEase(Ease::Linear).From(Vec2{150, 320});
    RunFor(0.5);
    EXPECT_NEAR(tr().anchoredPosition().x, 400, 1e-3f);
    EXPECT_NEAR(tr().sizeDelta().x, 225, 1e-3f);
}

}  // namespace
