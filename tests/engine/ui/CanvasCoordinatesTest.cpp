#include "engine/ui/UiTestBase.h"

namespace uitest {
namespace {

class CanvasCoordinates : public UiTest {};

TEST_F(CanvasCoordinates, TheCanvasFillsTheScreenAndPointsRoundTrip) {
    struct Case {
        Vec2 screen;
        Vec2 canvasSize;
        float pixelsPerUnit;  // screen pixels per canvas unit
    } cases[] = {
        {{750, 1334}, {750, 1334}, 1},
        {{750, 1624}, {750, 1624}, 1},   // taller: the width fits, the canvas grows taller
        {{1500, 2668}, {750, 1334}, 2},  // the reference at twice the pixels
        {{1536, 2048}, {1536 * 1334.0f / 2048, 1334}, 2048 / 1334.0f},  // wider: the height fits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y);
        SetScreen(c.screen);
        FitCamera();
        GameObject* corner = Widget("Corner", {0, 0}, {100, 100});
        corner->transform().SetAnchors({1, 1}, {1, 1});
        corner->transform().SetPivot({1, 1});
        ImageOn(corner);
        Step();

        Vec2 size = canvasObject->transform().size();
        EXPECT_NEAR(size.x, c.canvasSize.x, 0.01f);
        EXPECT_NEAR(size.y, c.canvasSize.y, 0.01f);
        EXPECT_NEAR(ScreenOf(canvasObject, {0, 0}).x, 0, 0.01f);
        EXPECT_NEAR(ScreenOf(canvasObject, {0, 0}).y, 0, 0.01f);
        EXPECT_NEAR(ScreenOf(canvasObject, {1, 1}).x, c.screen.x, 0.01f);
        EXPECT_NEAR(ScreenOf(canvasObject, {1, 1}).y, c.screen.y, 0.01f);

        // The top-right widget covers the top-right 100 x 100 canvas units of the screen.
        const float side = 100 * c.pixelsPerUnit;
        EXPECT_NEAR(ScreenOf(corner, {0, 0}).x, c.screen.x - side, 0.02f);
        EXPECT_NEAR(ScreenOf(corner, {0, 0}).y, c.screen.y - side, 0.02f);
        auto& es = engine::EventSystem::Instance();
        EXPECT_EQ(es.RaycastTop(c.screen - Vec2{2, 2}), corner);
        EXPECT_EQ(es.RaycastTop(c.screen - Vec2{side + 2, 2}), nullptr);

        // Screen -> world -> canvas -> world -> screen.
        for (Vec2 p : {Vec2{0, 0}, Vec2{123.5f, 456.25f}, c.screen}) {
            Vec2 world = camera->ScreenToWorldPoint({p.x, p.y, 0}).xy();
            Vec2 local = canvasObject->transform().InverseTransformPoint(world);
            Vec2 back = camera->WorldToScreenPoint(canvasObject->transform().TransformPoint(local)).xy();
            EXPECT_NEAR(back.x, p.x, 0.01f);
            EXPECT_NEAR(back.y, p.y, 0.01f);
            // Canvas units are reference pixels from the centre, scaled by the match rule.
            EXPECT_NEAR(local.x, (p.x - c.screen.x / 2) / c.pixelsPerUnit, 0.01f);
        }
        GameObject::Destroy(corner);
        engine::Runtime::ProcessDestroys();
    }
}

TEST_F(CanvasCoordinates, TheCanvasFollowsTheCameraAndUsesWorldUnitsOfAHundredthUnit) {
    camera->transform().SetPosition({3, -2, -10});
    Step();
    EXPECT_EQ(canvasObject->transform().position().xy(), (Vec2{3, -2}));
    GameObject* w = Widget("W", {100, 50}, {10, 10});
    EXPECT_NEAR(w->transform().position().x, 4, 1e-5f);
    EXPECT_NEAR(w->transform().position().y, -1.5f, 1e-5f);
    EXPECT_NEAR(ScreenOf(w).x, 375 + 100, 0.01f);
}

}  // namespace
}  // namespace uitest
