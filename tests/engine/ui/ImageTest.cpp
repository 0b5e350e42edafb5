/*
 * Checks what an Image puts on the screen and into its draw list. The first test works on pixels
 * from a headless renderer: it changes the fill settings, calls Step to get a new frame, then
 * samples single points and the share of red. The second calls Image::Draw on a DrawList of its
 * own and inspects the items and vertices, which shows slicing, texture coordinates, greyscale and
 * the shine band.
 */
#include <SDL.h>

#include <memory>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/UiTestBase.h"

namespace uitest {
namespace {

using engine::Image;

class Images : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        renderer = engine::Renderer::Create({engine::RendererOptions::Mode::Headless, 750, 1334});
        ASSERT_TRUE(renderer);
        // Red is drawn on black, so a spot the fill leaves out fails the test in RedAt.
        camera->backgroundColor = engine::Color::Black();
    }
    void TearDown() override {
        renderer.reset();
        UiTest::TearDown();
    }
    bool RedAt(GameObject* o, Vec2 at) const {
        Vec2 p = ScreenOf(o, at);
        engine::Color c = renderer->ReadPixel(static_cast<int>(p.x), static_cast<int>(p.y));
        // The green limit keeps white, which is just as strong in red, from counting.
        return c.r > 0.9f && c.g < 0.1f;
    }
    // The red share of the object's rect, sampled on a grid.
    float RedShare(GameObject* o) const {
        int red = 0, all = 0;
        // Samples sit at the centres of a 40 x 40 grid (0.0125, 0.0375 up to 0.9875), so none lies
        // on the rect's edge.
        for (float y = 0.0125f; y < 1; y += 0.025f)
            for (float x = 0.0125f; x < 1; x += 0.025f, ++all) red += RedAt(o, {x, y});
        return static_cast<float>(red) / static_cast<float>(all);
    }
    std::unique_ptr<engine::Renderer> renderer;
};

TEST_F(Images, AFilledImageDrawsTheShareItIsFilledTo) {
    using M = Image::FillMethod;
    struct Case {
        const char* name;
        M method;
        // The meaning depends on the method: 0 is the left for horizontal fills but the bottom for
        // vertical and radial 360 ones, where 2 is the top.
        int origin;
        bool clockwise;
        float fill;
        // Points within the rect, (0, 0) being its bottom-left, expected to be filled and empty. A
        // quarter clockwise from the top fills the top-right quadrant, so (0.75, 0.75) is red and
        // (0.25, 0.75) black.
        Vec2 red, black;
        float share;
    } cases[] = {
        {"horizontal from the left", M::Horizontal, 0, true, 0.5f, {0.25f, 0.5f}, {0.75f, 0.5f}, 0.5f},
        {"horizontal from the right", M::Horizontal, 1, true, 0.5f, {0.75f, 0.5f}, {0.25f, 0.5f}, 0.5f},
        {"vertical from the bottom", M::Vertical, 0, true, 0.3f, {0.5f, 0.1f}, {0.5f, 0.5f}, 0.3f},
        {"radial 360 from the bottom, clockwise",
         M::Radial360,
         0,
         true,
         0.5f,
         {0.25f, 0.5f},
         {0.75f, 0.5f},
         0.5f},
        {"radial 360 from the bottom, counter-clockwise",
         M::Radial360,
         0,
         false,
         0.5f,
         {0.75f, 0.5f},
         {0.25f, 0.5f},
         0.5f},
        {"radial 360 from the top, a quarter",
         M::Radial360,
         2,
         true,
         0.25f,
         {0.75f, 0.75f},
         {0.25f, 0.75f},
         0.25f},
        {"radial 180 from the bottom edge", M::Radial180, 0, true, 0.5f, {0.25f, 0.5f}, {0.75f, 0.5f}, 0.5f},
        {"radial 90 from the bottom-left corner",
         M::Radial90,
         0,
         true,
         0.5f,
         {0.2f, 0.8f},
         {0.8f, 0.2f},
         0.5f},
        {"radial 360 full", M::Radial360, 0, true, 1, {0.9f, 0.1f}, {-1, -1}, 1},
    };
    GameObject* o = Widget("Bar", {0, 0}, {400, 400});
    Image* img = ImageOn(o, engine::Color::Red());
    img->type = Image::Type::Filled;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        img->fillMethod = c.method;
        img->fillOrigin = c.origin;
        img->fillClockwise = c.clockwise;
        img->SetFillAmount(c.fill);
        Step();
        EXPECT_TRUE(RedAt(o, c.red));
        // A full fill has no empty point, which its case marks with -1.
        if (c.black.x >= 0) {
            EXPECT_FALSE(RedAt(o, c.black));
        }
        // Of 1600 samples 3% is 48, which leaves room for those along a slanted edge.
        EXPECT_NEAR(RedShare(o), c.share, 0.03f);
    }
    img->SetFillAmount(0);
    Step();
    EXPECT_EQ(RedShare(o), 0);
}

TEST_F(Images, ASpriteIsSlicedFilledAndGreyedThroughItsTexture) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 40, 40, 255));
    std::unique_ptr<engine::Texture> tex = engine::Texture::FromSurface(s);
    engine::Sprite sprite;
    sprite.name = "Frame";
    sprite.texture = tex.get();
    sprite.w = sprite.h = 8;
    // Borders of 2 on an 8 x 8 sprite leave a 4 x 4 middle, so slicing cuts it into 3 x 3 = 9
    // pieces.
    for (float& b : sprite.border) b = 2;

    GameObject* o = Widget("Frame", {0, 0}, {100, 60});
    Image* img = ImageOn(o);
    img->SetSprite(&sprite);
    engine::DrawList list;
    auto drawn = [&] {
        // Begin starts the list afresh, so the count returned is that of a single Draw.
        list.Begin({}, {}, {750, 1334});
        img->Draw(list);
        return list.items().size();
    };

    img->type = Image::Type::Sliced;
    ASSERT_EQ(drawn(), 9u);
    // The bottom-left corner piece keeps 2 canvas units (the border's pixels) in world units of 0.01.
    const auto& v = list.vertices();
    EXPECT_NEAR(v[2].x - v[0].x, 0.02f, 1e-5f);
    EXPECT_EQ(list.items()[0].texture, tex.get());

    img->type = Image::Type::Filled;
    // With slicing off the filled image is one item, so its vertices give the cut directly: 50
    // canvas units at 0.01 are 0.5 world units.
    img->fillSliced = false;
    img->SetFillAmount(0.5f);
    ASSERT_EQ(drawn(), 1u);
    float maxU = 0, maxX = -1e9f, minX = 1e9f;
    for (auto& p : list.vertices())
        maxU = std::max(maxU, p.u), maxX = std::max(maxX, p.x), minX = std::min(minX, p.x);
    EXPECT_NEAR(maxU, 0.5f, 1e-5f) << "half the texture, not the whole one squeezed";
    EXPECT_NEAR(maxX - minX, 0.5f, 1e-5f) << "half of the 100-unit width";

    img->SetGreyscale(true);
    drawn();
    EXPECT_EQ(list.items()[0].texture, tex->Greyscale());
    const auto& g = list.vertices()[0];
    EXPECT_TRUE(g.r == g.g && g.g == g.b) << "the tint goes grey too";

    img->SetGreyscale(false);
    img->shine = true;
    img->shineFactor = 0.5f;
    ASSERT_EQ(drawn(), 2u) << "the shine band on top";
    EXPECT_EQ(list.items()[1].blend, engine::BlendMode::Additive);
    img->shineFactor = 0;
    EXPECT_EQ(drawn(), 1u) << "a band just before the left edge shows nothing";
}

}  // namespace
}  // namespace uitest
