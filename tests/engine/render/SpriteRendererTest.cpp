#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "RenderFixture.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

using namespace engine;
using render_test::RenderFixture;

namespace {

using render_test::Px;
constexpr Px kBlack{0, 0, 0}, kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255};

class SpriteRendererTest : public RenderFixture {
  protected:
    // A white square of `units` world units at `pos`, tinted.
    SpriteRenderer* Square(const char* name, Vec2 pos, Color tint, float units = 0.8f,
                           GameObject* parent = nullptr, const char* sprite = "white") {
        auto* go = GameObject::Create(name, parent);
        go->transform().SetPosition({pos.x, pos.y, 0});
        go->transform().SetLocalScale({units / 0.08f, units / 0.08f, 1});
        auto* r = go->AddComponent<SpriteRenderer>();
        r->sprite = SpriteLibrary::Get(sprite);
        r->color = tint;
        return r;
    }
    void Frame() { Runtime::Frame(1.0 / 60); }
};

TEST_F(SpriteRendererTest, HeadlessFrameDrawsTheSpriteAndSavesIt) {
    MakeView(200, 200);
    Square("a", {0.5f, 0}, Color::Red());
    Frame();
    EXPECT_EQ(PixelAtWorld({0.5f, 0}), kRed);
    EXPECT_EQ(PixelAtWorld({0.85f, 0.35f}), kRed);  // inside, near the corner
    EXPECT_EQ(PixelAtWorld({-0.5f, 0}), kBlack);    // left of it
    EXPECT_EQ(PixelAtWorld({0.5f, 0.5f}), kBlack);  // above it

    const std::string path = (std::filesystem::temp_directory_path() / "render_test_frame.png").string();
    ASSERT_TRUE(renderer->SavePNG(path));
    SDL_Surface* png = IMG_Load(path.c_str());
    ASSERT_NE(png, nullptr);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(png);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->w, 200);
    EXPECT_EQ(rgba->h, 200);
    int red = 0;
    for (int y = 0; y < rgba->h; ++y)
        for (int x = 0; x < rgba->w; ++x) {
            const auto* p = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
            if (p[0] == 255 && p[1] == 0 && p[2] == 0) ++red;
        }
    SDL_FreeSurface(rgba);
    std::filesystem::remove(path);
    EXPECT_NEAR(red, 80 * 80, 2 * 80 + 1);  // the 0.8-unit square, give or take an edge row
}

TEST_F(SpriteRendererTest, PivotPlacesTheSprite) {
    MakeView(200, 200);
    Square("corner", {0, 0}, Color::White(), 0.8f, nullptr, "white_corner");
    Frame();
    // Pivot (0, 0): the sprite grows up and right of its position.
    EXPECT_EQ(PixelAtWorld({0.4f, 0.4f}), kWhite);
    EXPECT_EQ(PixelAtWorld({-0.1f, 0.4f}), kBlack);
    EXPECT_EQ(PixelAtWorld({0.4f, -0.1f}), kBlack);
}

TEST_F(SpriteRendererTest, FlipsAndRotationsKeepTheImageTheRightWayRound) {
    MakeView(200, 200);
    // "quadrants": red top-left, green top-right, blue bottom-left, white bottom-right. Each case names the
    // colours seen at the object's own top-left, top-right, bottom-left and bottom-right quadrant; upright
    // quads and turned ones take different paths through the software renderer.
    struct Case {
        bool flipX, flipY;
        float rotation;
        Px topLeft, topRight, bottomLeft, bottomRight;
    };
    const Case cases[] = {
        {false, false, 0, kRed, kGreen, kBlue, kWhite},   {true, false, 0, kGreen, kRed, kWhite, kBlue},
        {false, true, 0, kBlue, kWhite, kRed, kGreen},    {true, true, 0, kWhite, kBlue, kGreen, kRed},
        {false, false, 90, kRed, kGreen, kBlue, kWhite},  {true, false, 180, kGreen, kRed, kWhite, kBlue},
        {false, true, 30, kBlue, kWhite, kRed, kGreen},   {true, true, -75, kWhite, kBlue, kGreen, kRed},
        {false, false, 270, kRed, kGreen, kBlue, kWhite}, {true, false, 90, kGreen, kRed, kWhite, kBlue},
        {false, true, -90, kBlue, kWhite, kRed, kGreen},  {true, true, 90, kWhite, kBlue, kGreen, kRed},
    };
    SpriteRenderer* r = Square("q", {0, 0}, Color::White(), 1.2f, nullptr, "quadrants");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "flipX " << c.flipX << " flipY " << c.flipY << " at " << c.rotation);
        r->flipX = c.flipX, r->flipY = c.flipY;
        r->transform().SetRotation(c.rotation);
        Frame();
        // The centres of the quadrants, turned with the object.
        const Affine2 m = Affine2::TRS({0, 0}, c.rotation, {1, 1});
        EXPECT_EQ(PixelAtWorld(m.Apply({-0.3f, 0.3f})), c.topLeft);
        EXPECT_EQ(PixelAtWorld(m.Apply({0.3f, 0.3f})), c.topRight);
        EXPECT_EQ(PixelAtWorld(m.Apply({-0.3f, -0.3f})), c.bottomLeft);
        EXPECT_EQ(PixelAtWorld(m.Apply({0.3f, -0.3f})), c.bottomRight);
    }
}

TEST_F(SpriteRendererTest, SortsByLayerThenOrderThenTreeOrder) {
    MakeView(200, 200);
    SortingLayers::Set({"Background", "Default", "PegField", "Unit", "Effect", "UI"});
    struct Case {
        const char* name;
        const char* layerA;
        int orderA;
        const char* layerB;
        int orderB;
        bool bIsChildOfA;
        Px top;  // A is red, B is green; B comes later in the tree
    };
    const Case cases[] = {
        {"equal keys: later in tree wins", "Default", 0, "Default", 0, false, kGreen},
        {"equal keys: child after parent", "Default", 0, "Default", 0, true, kGreen},
        {"order beats tree", "Default", 5, "Default", 1, false, kRed},
        {"negative order", "Default", 0, "Default", -1, true, kRed},
        {"layer beats order", "PegField", 0, "Default", 100, false, kRed},
        {"later layer on top", "Background", 50, "Unit", -50, false, kGreen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpriteRenderer* a = Square("A", {0, 0}, Color::Red());
        SpriteRenderer* b =
            Square("B", {0, 0}, Color(0, 1, 0), 0.8f, c.bIsChildOfA ? a->gameObject() : nullptr);
        if (c.bIsChildOfA) b->transform().SetLocalScale({1, 1, 1});
        a->SetSortingLayerName(c.layerA), a->SetSortingOrder(c.orderA);
        b->SetSortingLayerName(c.layerB), b->SetSortingOrder(c.orderB);
        Frame();
        EXPECT_EQ(PixelAtWorld({0, 0}), c.top);
        GameObject::Destroy(a->gameObject());
        GameObject::Destroy(b->gameObject());
        Runtime::ProcessDestroys();
    }
    // Sibling order is tree order: moving A last puts it on top.
    SpriteRenderer* a = Square("A", {0, 0}, Color::Red());
    Square("B", {0, 0}, Color(0, 1, 0));
    Frame();
    EXPECT_EQ(PixelAtWorld({0, 0}), kGreen);
    a->gameObject()->SetAsLastSibling();
    Frame();
    EXPECT_EQ(PixelAtWorld({0, 0}), kRed);
}

// Upright copies are drawn straight into the headless frame, turned ones by SDL: drawn in turns from one
// texture, over several frames, each still lands in draw order.
TEST_F(SpriteRendererTest, UprightAndTurnedSpritesOfOneTextureKeepTheirOrder) {
    MakeView(200, 200);
    Square("red, upright", {0, 0}, Color::Red(), 1.2f);
    Square("green, turned", {0, 0}, Color(0, 1, 0), 0.8f)->transform().SetRotation(45);
    Square("blue, upright", {0, 0}, Color(0, 0, 1), 0.3f);
    Square("white, turned", {0.5f, 0.5f}, Color::White(), 0.2f)->transform().SetRotation(30);
    for (int frame = 0; frame < 3; ++frame) {
        Frame();
        EXPECT_EQ(PixelAtWorld({0, 0}), kBlue);
        EXPECT_EQ(PixelAtWorld({0.4f, 0}), kGreen);     // a turned corner over the red
        EXPECT_EQ(PixelAtWorld({0.5f, -0.5f}), kRed);   // red outside the turned square
        EXPECT_EQ(PixelAtWorld({0.5f, 0.5f}), kWhite);  // over the red's corner
        EXPECT_EQ(PixelAtWorld({-0.8f, 0}), kBlack);
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(SpriteRendererTest, UnknownLayerLogsOnceAndSortsAsDefault) {
    MakeView(200, 200);
    SpriteRenderer* a = Square("A", {0, 0}, Color::Red());
    SpriteRenderer* b = Square("B", {0, 0}, Color(0, 1, 0));
    a->SetSortingLayerName("NoSuchLayer_Sorting");
    a->SetSortingOrder(1);  // above B on "Default"
    Frame();
    Frame();
    EXPECT_EQ(PixelAtWorld({0, 0}), kRed);
    EXPECT_EQ(ErrorsMentioning("NoSuchLayer_Sorting"), 1);
    (void)b;
}

TEST_F(SpriteRendererTest, NeighboursSharingATextureDrawInOneCall) {
    MakeView(200, 200);
    auto row = [&](float y) {
        for (int i = 0; i < 15; ++i)
            Square("s", {-0.9f + 0.12f * static_cast<float>(i), y}, Color::White(), 0.1f);
    };
    row(-0.5f);
    Frame();
    EXPECT_EQ(renderer->lastItemCount(), 15);
    EXPECT_EQ(renderer->lastDrawCalls(), 1);
    // A sprite of another atlas between two runs of the first splits them...
    auto* other = Square("o", {0, 0}, Color::White(), 0.1f, nullptr, "second_white");
    row(0.5f);
    Frame();
    EXPECT_EQ(renderer->lastDrawCalls(), 3);
    // ...unless sorting moves it out from between them.
    other->SetSortingLayerName("Effect");
    Frame();
    EXPECT_EQ(renderer->lastDrawCalls(), 2);
}

TEST_F(SpriteRendererTest, MissingSpriteLogsOnceAndDrawsNothing) {
    MakeView(200, 200);
    auto* r = Square("missing", {0, 0}, Color::Red(), 0.8f, nullptr, "no_such_sprite_for_this_test");
    EXPECT_EQ(r->sprite, nullptr);
    EXPECT_EQ(SpriteLibrary::Get("no_such_sprite_for_this_test"), nullptr);
    EXPECT_EQ(SpriteLibrary::Find("no_such_sprite_for_this_test"), nullptr);  // silent
    Frame();
    Frame();
    EXPECT_EQ(ErrorsMentioning("no_such_sprite_for_this_test"), 1);
    EXPECT_EQ(renderer->lastItemCount(), 0);
    EXPECT_EQ(PixelAtWorld({0, 0}), kBlack);
    EXPECT_EQ(r->bounds().width, 0);

    EXPECT_EQ(SpriteLibrary::GetAtlas("Atlas_NotThere_ForThisTest"), nullptr);
    EXPECT_EQ(SpriteLibrary::GetAtlas("Atlas_NotThere_ForThisTest"), nullptr);
    EXPECT_EQ(ErrorsMentioning("Atlas_NotThere_ForThisTest"), 1);
}

TEST_F(SpriteRendererTest, SlicedModeKeepsBordersAtNativeSize) {
    MakeView(200, 200);
    auto* go = GameObject::Create("panel");
    auto* r = go->AddComponent<SpriteRenderer>();
    r->sprite = SpriteLibrary::Get("framed");
    r->drawMode = SpriteRenderer::DrawMode::Sliced;
    r->size = {1.6f, 1.0f};
    go->transform().SetLocalScale({1, 1, 1});
    Frame();
    // 2-pixel sprite borders are 0.02 units = 2 screen pixels here; the middle stretches green.
    EXPECT_EQ(PixelAtWorld({0, 0}), kGreen);
    EXPECT_EQ(PixelAtWorld({0.7f, 0.4f}), kGreen);
    EXPECT_EQ(PixelAtWorld({-0.795f, 0}), kBlue);
    EXPECT_EQ(PixelAtWorld({0, 0.495f}), kBlue);
    Rect b = r->bounds();
    EXPECT_NEAR(b.width, 1.6f, 1e-5f);
    EXPECT_NEAR(b.height, 1.0f, 1e-5f);
}

TEST_F(SpriteRendererTest, BrightGlowAddsLightAndGreyscaleDropsColour) {
    MakeView(200, 200);
    SpriteRenderer* r = Square("glow", {0, 0}, Color(0.4f, 0.2f, 0.2f));
    Frame();
    const Px plain = PixelAtWorld({0, 0});
    r->hsvBright = 1.3f;
    Frame();
    const Px bright = PixelAtWorld({0, 0});
    EXPECT_GT(bright.r, plain.r);
    EXPECT_GT(bright.g, plain.g);
    EXPECT_LE(bright.r, 255);

    const Sprite* framed = SpriteLibrary::Get("framed");
    ASSERT_NE(framed, nullptr);
    const Texture* grey = framed->texture->Greyscale();
    ASSERT_NE(grey, framed->texture);
    EXPECT_EQ(grey, framed->texture->Greyscale());  // made once
    // The green centre of "framed" (atlas pixel 12, 4) turns grey with its alpha kept.
    const auto* p =
        static_cast<const uint8_t*>(grey->surface()->pixels) + 4 * grey->surface()->pitch + 12 * 4;
    EXPECT_EQ(p[0], p[1]);
    EXPECT_EQ(p[1], p[2]);
    EXPECT_GT(p[0], 100);
    EXPECT_EQ(p[3], 255);
}

// Culling must leave the picture as it was: what is dropped could not have changed a pixel.
TEST_F(SpriteRendererTest, WhatCannotBeSeenIsNotDrawn) {
    MakeView(200, 200);
    Square("shown", {0, 0}, Color::Red(), 0.4f);
    Square("half off the frame", {0.95f, 0}, Color{0, 1, 0, 1}, 0.4f);
    Square("off the frame", {3, 0}, Color{0, 0, 1, 1}, 0.4f);
    Square("clear", {-0.6f, 0}, Color{1, 1, 1, 0.001f}, 0.4f);
    Frame();
    EXPECT_EQ(renderer->lastItemCount(), 2);
    EXPECT_EQ(PixelAtWorld({0, 0}), kRed);
    EXPECT_EQ(PixelAtWorld({0.9f, 0}), kGreen);
    EXPECT_EQ(PixelAtWorld({-0.6f, 0}), kBlack);

    // A panel over the whole frame: opaque, it hides everything below; see-through, it hides nothing.
    auto* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    auto* panel = GameObject::Create("Panel", canvas);
    panel->transform().SetAnchors({0, 0}, {1, 1});
    panel->transform().SetSizeDelta({0, 0});
    auto* image = panel->AddComponent<engine::Image>();
    image->color = Color::White();
    Frame();
    EXPECT_EQ(renderer->lastItemCount(), 1);
    EXPECT_EQ(PixelAtWorld({0, 0}), kWhite);
    EXPECT_EQ(PixelAtWorld({0.9f, 0.9f}), kWhite);
    image->color = Color{1, 1, 1, 0.5f};
    Frame();
    EXPECT_EQ(renderer->lastItemCount(), 3);
    const Px under = PixelAtWorld({0, 0});
    EXPECT_GT(under.r, 250);
    EXPECT_TRUE(under.g > 100 && under.g < 160) << under;
}

}  // namespace
