/*
 * Tests how the camera fits the reference frame to different screen shapes, how it converts
 * between screen pixels and world units, and which camera counts as the main one. The fit rule is
 * checked through static functions that take a screen size, while the conversion test first sets
 * the shared screen size and then a camera to match. Each test starts and ends with a runtime
 * reset.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

using namespace engine;

namespace {

class CameraTest : public ::testing::Test {
  protected:
    void SetUp() override { Runtime::Reset(); }
    void TearDown() override {
        Runtime::Reset();
        // The screen size is shared by the whole process, so a changed one must not leak into the
        // next test.
        Screen::SetSize({750, 1334});
    }
    Camera* Make(const char* name, const char* tag = "Untagged") {
        auto* go = GameObject::Create(name);
        go->SetTag(tag);
        return go->AddComponent<Camera>();
    }
};

struct ScreenCase {
    float w, h;
    float match;      // 0 fit width, 1 fit height
    float orthoSize;  // the size that shows the reference frame
};

TEST_F(CameraTest, MatchRuleFitsTheReferenceFrame) {
    // The reference frame has a half height of 6.67. A screen relatively narrower than 7.5 : 13.34
    // fits the width instead and sees more height: 750 x 1624 gives 7.5 * 1624 / 750 / 2 = 8.12.
    // 450 x 800 is just slightly wider than the reference, so it still fits the height.
    const ScreenCase cases[] = {
        {750, 1334, 1, 6.67f},  {750, 1624, 0, 8.12f}, {1080, 2340, 0, 8.125f},
        {1536, 2048, 1, 6.67f}, {450, 800, 1, 6.67f},  {1125, 2436, 0, 8.12f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        EXPECT_EQ(Camera::MatchWidthOrHeight({c.w, c.h}), c.match);
        EXPECT_NEAR(Camera::FitOrthographicSize({c.w, c.h}), c.orthoSize, 0.01f);
        // The view always holds at least the 7.5 x 13.34 reference area.
        const float halfH = Camera::FitOrthographicSize({c.w, c.h});
        // The small slack absorbs float rounding where the fit is exact.
        EXPECT_GE(halfH * 2 + 1e-3f, 13.34f);
        EXPECT_GE(halfH * 2 * c.w / c.h + 1e-3f, 7.5f);
    }
}

TEST_F(CameraTest, ScreenAndWorldRoundTripWithBottomLeftOrigin) {
    for (Vec2 screen : {Vec2{750, 1334}, Vec2{750, 1624}}) {
        SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
        Screen::SetSize(screen);
        Camera* cam = Make("Main Camera", "MainCamera");
        cam->orthographicSize = Camera::FitOrthographicSize(screen);
        cam->transform().SetPosition({1.5f, -2.0f, -10.0f});

        // The centre of the screen is the camera's position; the origin is the bottom-left corner.
        Vec3 centre = cam->ScreenToWorldPoint({screen.x / 2, screen.y / 2, 0});
        EXPECT_NEAR(centre.x, 1.5f, 1e-4f);
        EXPECT_NEAR(centre.y, -2.0f, 1e-4f);
        Vec3 bottomLeft = cam->ScreenToWorldPoint({0, 0, 0});
        // The half width is the orthographic size times the aspect ratio. For 750 x 1334 it is
        // 6.67 * 750 / 1334 = 3.75, so the left edge lies at 1.5 - 3.75 = -2.25.
        EXPECT_NEAR(bottomLeft.x, 1.5f - cam->orthographicSize * screen.x / screen.y, 1e-4f);
        EXPECT_NEAR(bottomLeft.y, -2.0f - cam->orthographicSize, 1e-4f);
        EXPECT_NEAR(bottomLeft.z, -10.0f, 1e-4f);
        // Up on the screen is up in the world.
        EXPECT_GT(cam->ScreenToWorldPoint({0, 100, 0}).y, bottomLeft.y);

        // The last point lies outside both screens, so the conversion must not clamp.
        for (Vec2 p : {Vec2{0, 0}, Vec2{screen.x, screen.y}, Vec2{123.5f, 987.25f}, Vec2{-40, 2000}}) {
            Vec3 w = cam->ScreenToWorldPoint({p.x, p.y, 0});
            Vec3 back = cam->WorldToScreenPoint(w);
            EXPECT_NEAR(back.x, p.x, 1e-2f);
            EXPECT_NEAR(back.y, p.y, 1e-2f);
        }
        // At the fitted size, 1 world unit is 100 reference pixels.
        EXPECT_NEAR(cam->unitsPerPixel() * Camera::ReferenceScale(screen), 0.01f, 1e-6f);
        GameObject::Destroy(cam->gameObject());
        // Carries out the destruction now, so the next screen size does not start with two cameras
        // tagged as main.
        Runtime::ProcessDestroys();
    }
}

TEST_F(CameraTest, MainPrefersTheTaggedCameraAndForgetsDisabledOnes) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* other = Make("Other");
    EXPECT_EQ(Camera::main(), other);
    Camera* tagged = Make("Main Camera", "MainCamera");
    EXPECT_EQ(Camera::main(), tagged);
    tagged->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), other);
    GameObject::Destroy(other->gameObject());
    Runtime::ProcessDestroys();
    // The tagged camera still exists but is inactive, so it must not be chosen even when no other
    // is left.
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
