/*
 * Tests loading sprite atlases from JSON index files, looking sprites up through the shared
 * library, and decoding and uploading their textures. Tests that need files of their own write
 * them into a temporary Atlas folder beside a copy of the fixture image; others read the fixture
 * folder directly. Texture tests call MakeView first, since Texture::Get needs the renderer and
 * its generation. Where a sprite is drawn, a pixel is read back to show that the image really
 * reached the view.
 */
#include "BuildPaths.h"
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "RenderFixture.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

using namespace engine;
using render_test::RenderFixture;
namespace fs = std::filesystem;

namespace {

class AtlasTest : public RenderFixture {
  protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // The process id keeps test processes that run side by side out of each other's folder.
        // Tests within one process share the path, one after another.
        dir = fs::temp_directory_path() / ("render_atlas_test_" + std::to_string(::getpid()));
        fs::create_directories(dir / "Atlas");
        // The indices name their image as plain "Fixture.png", so it has to lie beside them.
        // copy_file without options throws if the target exists, so this relies on TearDown having
        // removed the folder after the previous test.
        fs::copy_file(fixtureAtlas() / "Fixture.png", dir / "Atlas" / "Fixture.png");
    }
    void TearDown() override {
        RenderFixture::TearDown();
        fs::remove_all(dir);
    }
    static fs::path fixtureAtlas() { return fs::path(PEG_TEST_FIXTURES) / "render" / "Atlas"; }
    fs::path Write(const std::string& name, const std::string& json) {
        fs::path p = dir / "Atlas" / (name + ".json");
        // The stream is a temporary: it flushes and closes at the end of this statement, so the
        // file is complete before the caller loads the path.
        std::ofstream(p) << json;
        return p;
    }
    fs::path dir;
};

TEST_F(AtlasTest, ReadsTheIndexFormat) {
    auto atlas = SpriteAtlas::Load((fixtureAtlas() / "Fixture.json").string());
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->name(), "Fixture");
    ASSERT_EQ(atlas->sprites().size(), 4u);
    const Sprite* framed = atlas->Find("framed");
    ASSERT_NE(framed, nullptr);
    EXPECT_EQ(framed->x, 8);
    EXPECT_EQ(framed->nativeSize(), Vec2(8, 8));
    // 100 pixels make one world unit, so 8 pixels become 0.08.
    EXPECT_EQ(framed->worldSize(), Vec2(0.08f, 0.08f));
    EXPECT_EQ(framed->border[0], 2);
    EXPECT_EQ(framed->border[3], 2);
    // Pivot (0, 0) puts the sprite's lower-left corner at the origin; the default pivot is the centre.
    const Sprite* corner = atlas->Find("white_corner");
    // The bounds start at 0; a centred pivot would put the same 8 pixel sprite at -0.04.
    EXPECT_EQ(corner->localBounds(), (Rect{0, 0, 0.08f, 0.08f}));
    EXPECT_EQ(SpriteAtlas::Load((fixtureAtlas() / "Fixture_Second.json").string())->sprites()[0].pivot,
              Vec2(0.5f, 0.5f));
    // Texture coordinates run down the 24 x 8 image: the sprite's bottom rows are the image's last ones.
    const Rect whole = framed->UvOf({0, 0, 8, 8}), bottom = framed->UvOf({2, 0, 4, 2});
    // The sprite starts at pixel 8 of an image 24 wide and fills its full height, hence 8/24
    // across and 0 to 1 down.
    EXPECT_FLOAT_EQ(whole.x, 8.0f / 24);
    EXPECT_FLOAT_EQ(whole.y, 0);
    EXPECT_FLOAT_EQ(whole.width, 8.0f / 24);
    EXPECT_FLOAT_EQ(whole.height, 1);
    // The part's own x of 2 adds to the sprite's 8, giving 10/24.
    EXPECT_FLOAT_EQ(bottom.x, 10.0f / 24);
    // The part is the lowest 2 of 8 rows. Counted from the top these are rows 6 and 7, so it
    // starts at 6/8 = 0.75 and is 2/8 = 0.25 high.
    EXPECT_FLOAT_EQ(bottom.y, 0.75f);
    EXPECT_FLOAT_EQ(bottom.width, 4.0f / 24);
    EXPECT_FLOAT_EQ(bottom.height, 0.25f);
}

// Each index breaks at one point and must give no atlas and an error holding the expected
// fragment. Only a fragment is matched, so the rest of the wording may change.
TEST_F(AtlasTest, RejectsBrokenIndicesWithTheReason) {
    struct Case {
        const char* json;
        const char* reason;
    };
    // The image is 24 x 8, so a sprite at x 20 with width 8 would end at 28, outside it; a
    // negative width counts as outside too. The entry without "h" must be reported by its position
    // in the list.
    const Case cases[] = {
        {"not json", "not a JSON object"},
        {R"({"sprites": []})", "\"image\""},
        {R"({"image": "Fixture.png"})", "\"sprites\""},
        {R"({"image": "Missing.png", "sprites": []})", "cannot load image"},
        {R"({"image": "Fixture.png", "sprites": [{"name": "a", "x": 0, "y": 0, "w": 4}]})", "sprites[0]"},
        {R"({"image": "Fixture.png", "sprites": [{"name": "a", "x": 20, "y": 0, "w": 8, "h": 8}]})",
         "outside"},
        {R"({"image": "Fixture.png", "sprites": [{"name": "a", "x": 0, "y": 0, "w": -1, "h": 8}]})",
         "outside"},
        {R"({"image": "Fixture.png", "sprites": [{"name": "a", "x": 0, "y": 0, "w": 8, "h": 8, "pivot": [1]}]})",
         "pivot"},
        {R"({"image": "Fixture.png", "sprites": [{"name": "a", "x": 0, "y": 0, "w": 8, "h": 8, "border": "x"}]})",
         "border"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        std::string error;
        // Each case writes over the same Broken.json. Opening the stream empties the file, so
        // nothing of a longer earlier case stays behind.
        EXPECT_EQ(SpriteAtlas::Load(Write("Broken", c.json).string(), &error), nullptr);
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    std::string error;
    EXPECT_EQ(SpriteAtlas::Load((dir / "Atlas" / "Absent.json").string(), &error), nullptr);
    EXPECT_NE(error.find("cannot open"), std::string::npos);
}

TEST_F(AtlasTest, LibraryIndexesEveryAtlasAndSkipsABrokenOne) {
    fs::copy_file(fixtureAtlas() / "Fixture.json", dir / "Atlas" / "Fixture.json");
    // The index itself is well formed but its image does not exist. The unusual name lets
    // ErrorsMentioning count the messages about this atlas alone.
    Write("Zz_Broken_LibraryTest", R"({"image": "Nope.png", "sprites": []})");
    UseAssets(dir.string());
    // A broken atlas is still listed by name; skipping it means that it does not stop the sprites
    // of the others from being found.
    EXPECT_EQ(SpriteLibrary::ListAtlasNames(),
              (std::vector<std::string>{"Fixture", "Zz_Broken_LibraryTest"}));
    EXPECT_NE(SpriteLibrary::Get("framed"), nullptr);
    // Library and atlas hand out the same Sprite object, so sprites can be compared by address.
    EXPECT_EQ(SpriteLibrary::Get("framed"), SpriteLibrary::GetAtlas("Fixture")->Find("framed"));
    // Counted after several library calls, so this also shows that the failure is not logged again
    // by each of them.
    EXPECT_EQ(ErrorsMentioning("Zz_Broken_LibraryTest"), 1);

    // Pointing the library at another folder must replace what it had indexed: the broken name
    // disappears and sprites of the second fixture atlas turn up.
    UseAssets(std::string(PEG_TEST_FIXTURES) + "/render");
    EXPECT_EQ(SpriteLibrary::ListAtlasNames(), (std::vector<std::string>{"Fixture", "Fixture_Second"}));
    EXPECT_NE(SpriteLibrary::Get("second_white"), nullptr);
}

TEST_F(AtlasTest, TexturesUploadAgainForANewRenderer) {
    MakeView(100, 100);
    const Sprite* s = SpriteLibrary::Get("white");
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->texture->holdsPixels()) << "a look-up alone decodes nothing";
    SDL_Texture* first = s->texture->Get(renderer->sdlRenderer(), renderer->generation());
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(s->texture->holdsPixels()) << "pixels are not kept twice once uploaded";
    // The same renderer and generation give back the existing upload instead of making another.
    EXPECT_EQ(s->texture->Get(renderer->sdlRenderer(), renderer->generation()), first);
    // Saved now because the renderer is gone after the reset below.
    const uint64_t oldGeneration = renderer->generation();
    renderer.reset();  // releases the uploads with it
    MakeView(100, 100);
    // A new SDL renderer can land at the address of the old one, so the generation has to differ
    // to tell a stale upload from a current one.
    EXPECT_NE(renderer->generation(), oldGeneration);
    EXPECT_NE(s->texture->Get(renderer->sdlRenderer(), renderer->generation()), nullptr);
    // The image was decoded again for the new upload: a white sprite over the black background.
    auto* go = GameObject::Create("white");
    go->transform().SetLocalScale({10, 10, 1});
    go->AddComponent<SpriteRenderer>()->sprite = s;
    renderer->Render();
    EXPECT_EQ(PixelAtWorld({0, 0}), (render_test::Px{255, 255, 255}));
    // The message is evaluated only when the check fails, that is when errors has an entry, so
    // front() is valid there.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// A sprite set on an object that is never drawn (a hidden panel) keeps its atlas out of memory.
TEST_F(AtlasTest, AnAtlasDecodesOnTheFirstDrawOfOneOfItsSprites) {
    MakeView(100, 100);
    auto* shown = GameObject::Create("shown");
    shown->transform().SetLocalScale({10, 10, 1});
    shown->AddComponent<SpriteRenderer>()->sprite = SpriteLibrary::Get("white");
    auto* hidden = GameObject::Create("hidden");
    hidden->AddComponent<SpriteRenderer>()->sprite = SpriteLibrary::Get("second_white");
    hidden->SetActive(false);
    const Texture* drawn = SpriteLibrary::Get("white")->texture;
    const Texture* unused = SpriteLibrary::Get("second_white")->texture;
    // The two sprites must lie in different textures; otherwise drawing the first would decode the
    // image of the second as well.
    ASSERT_NE(drawn, unused);
    EXPECT_FALSE(unused->holdsPixels());
    for (int frame = 0; frame < 2; ++frame) renderer->Render();
    // Shows that the frames really drew something, so the check below does not pass just because
    // nothing was rendered.
    EXPECT_EQ(PixelAtWorld({0, 0}), (render_test::Px{255, 255, 255}));
    EXPECT_FALSE(unused->holdsPixels()) << "looked up but never drawn: not decoded";
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(AtlasTest, TexturesKnowTheirOpaqueParts) {
    MakeView(100, 100);
    // 64 x 8: opaque but for one half-transparent pixel at (40, 3) and a clear first column.
    SDL_Surface* px = SDL_CreateRGBSurfaceWithFormat(0, 64, 8, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(px, nullptr);
    SDL_FillRect(px, nullptr, SDL_MapRGBA(px->format, 200, 100, 50, 255));
    const SDL_Rect column{0, 0, 1, 8}, dot{40, 3, 1, 1};
    // SDL_FillRect writes pixels without blending, so these alpha values replace the opaque ones.
    SDL_FillRect(px, &column, SDL_MapRGBA(px->format, 0, 0, 0, 0));
    SDL_FillRect(px, &dot, SDL_MapRGBA(px->format, 200, 100, 50, 128));
    auto tex = Texture::FromSurface(px);
    EXPECT_FALSE(tex->OpaqueIn(1, 0, 16, 8)) << "not known before the upload";
    ASSERT_NE(tex->Get(renderer->sdlRenderer(), renderer->generation()), nullptr);
    // Rectangles are x, y, width, height in pixels. {1, 0, 39, 8} covers columns 1 to 39 and just
    // misses the dot in column 40, while a width of 40 takes it in; rows 0 to 2 and 4 to 7 also
    // avoid it. {41, 0, 24, 8} would end at column 65 of 64 and {1, 4, 20, 5} at row 9 of 8, so
    // both count as not opaque, as does an empty rectangle.
    struct Case {
        SDL_Rect r;
        bool opaque;
    } cases[] = {
        {{1, 0, 39, 8}, true},   {{41, 0, 23, 8}, true},  {{1, 0, 63, 3}, true},  {{1, 4, 63, 4}, true},
        {{0, 0, 20, 8}, false},  {{1, 0, 40, 8}, false},  {{30, 3, 20, 1}, false}, {{41, 0, 24, 8}, false},
        {{1, 4, 20, 5}, false},  {{1, 0, 0, 8}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tex->OpaqueIn(c.r.x, c.r.y, c.r.w, c.r.h), c.opaque)
            << c.r.x << "," << c.r.y << " " << c.r.w << "x" << c.r.h;
}

}  // namespace
