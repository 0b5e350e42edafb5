/*
 * Opens real windows to check where the portrait frame lands inside them, how window points map
 * into that frame, and that a presented frame can still be read and saved. Tests create the
 * renderer through MakeWindow and skip themselves when it cannot be made, so they also pass
 * through on machines without a display.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "RenderFixture.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;
using render_test::RenderFixture;

namespace {

class RendererWindowTest : public RenderFixture {
  protected:
    // Unlike MakeView, this adds no camera and reports failure instead of asserting, which leaves
    // the caller free to skip.
    bool MakeWindow(int w, int h) {
        RendererOptions o;
        o.mode = RendererOptions::Mode::Window;
        o.width = w, o.height = h;
        o.vsync = false;
        renderer = Renderer::Create(o);
        return renderer != nullptr;
    }
};

TEST_F(RendererWindowTest, LetterboxesAPortraitFrameInsideAnyWindow) {
    struct Case {
        int w, h;
        Renderer::Viewport frame;
    };
    // In the landscape case the width is 900 x 0.75 = 675 and the left bar (1600 - 675) / 2 =
    // 462.5, cut to 462. In the tall case the bars are (1200 - 952) / 2 = 124.
    const Case cases[] = {
        {450, 800, {0, 0, 450, 800}},     // portrait: the whole window
        {1600, 900, {462, 0, 675, 900}},  // landscape: bars left and right at the widest portrait aspect
        {400, 1200, {0, 124, 400, 952}},  // taller than the narrowest aspect: bars above and below
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        if (!MakeWindow(c.w, c.h)) GTEST_SKIP() << "no window renderer with this video driver";
        const Renderer::Viewport v = renderer->frameViewport();
        EXPECT_EQ(v.x, c.frame.x);
        EXPECT_EQ(v.y, c.frame.y);
        EXPECT_EQ(v.w, c.frame.w);
        EXPECT_EQ(v.h, c.frame.h);
        EXPECT_EQ(Screen::size(), Vec2(static_cast<float>(v.w), static_cast<float>(v.h)));
        // Window points map into the frame with the origin at its bottom-left.
        EXPECT_EQ(renderer->WindowToScreen({static_cast<float>(v.x), static_cast<float>(v.y + v.h)}),
                  Vec2(0, 0));
        EXPECT_EQ(renderer->WindowToScreen({static_cast<float>(v.x + v.w), static_cast<float>(v.y)}),
                  Vec2(static_cast<float>(v.w), static_cast<float>(v.h)));
        EXPECT_LT(renderer->WindowToScreen({0, 0}).x, 1.0f);
        // Released before the next case, because MakeWindow would otherwise create the new
        // renderer while the old one still lives.
        renderer.reset();
    }
}

TEST_F(RendererWindowTest, WindowFrameReadsBackAfterPresent) {
    if (!MakeWindow(1600, 900)) GTEST_SKIP() << "no window renderer with this video driver";
    auto* camGo = GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    camera = camGo->AddComponent<Camera>();
    // Half the height in world units: 9 units over 900 pixels is 100 pixels per unit, so the
    // square covers about 80 pixels and leaves the corner at (2, 2) blue.
    camera->orthographicSize = 4.5f;
    camera->backgroundColor = Color(0, 0, 1);
    auto* go = GameObject::Create("s");
    go->transform().SetLocalScale({10, 10, 1});
    auto* r = go->AddComponent<SpriteRenderer>();
    r->sprite = SpriteLibrary::Get("white");
    r->color = Color::Red();
    Runtime::Frame(1.0 / 60);
    EXPECT_EQ(PixelAtWorld({0, 0}), (render_test::Px{255, 0, 0}));
    EXPECT_EQ(PixelAt(2, 2), (render_test::Px{0, 0, 255}));
    const std::string path = (std::filesystem::temp_directory_path() / "render_window_test.png").string();
    EXPECT_TRUE(renderer->SavePNG(path));
    EXPECT_GT(std::filesystem::file_size(path), 0u);
    std::filesystem::remove(path);
}

}  // namespace
