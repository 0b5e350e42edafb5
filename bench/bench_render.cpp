// One software-rendered frame of a busy battle screen: 300 sprites and 40 text labels.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderable.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/resources/Resources.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A label as a widget would keep it: laid out once, drawn every frame.
struct BenchLabel : Renderable {
    std::string text;
    TextStyle style;
    // Filled once by BuildScene, after text and style are set. Draw only reuses it, which keeps
    // the layout cost out of the frame benchmarks.
    TextLayout layout;
    void Draw(DrawList& list) override {
        // The rectangle is centred on the label's own origin, and its width of 200 matches the
        // width given to Layout.
        TextRenderer::Draw(list, layout, style, transform().LocalToWorld(), {-100, -20, 200, 40},
                           Color::White(), list.scopeSort());
    }
};

// A 256 x 256 atlas of 16 coloured 64-pixel sprites, written to a temporary assets folder.
fs::path MakeAtlas() {
    // The process id in the name keeps two runs at the same time from sharing a folder.
    fs::path root = fs::temp_directory_path() / ("bench_render_" + std::to_string(::getpid()));
    fs::create_directories(root / "Atlas");
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_RGBA32);
    std::string json = R"({"image": "Bench.png", "sprites": [)";
    for (int i = 0; i < 16; ++i) {
        // Sprite i sits in column i % 4 and row i / 4, so sprite 6 starts at x 128, y 64.
        SDL_Rect r{(i % 4) * 64, (i / 4) * 64, 64, 64};
        SDL_FillRect(
            s, &r,
            SDL_MapRGBA(s->format, static_cast<Uint8>(i * 16), 200, static_cast<Uint8>(255 - i * 16), 255));
        // The entry repeats the rectangle just filled, so the JSON and the image agree. A comma
        // goes before each entry except the first.
        json += (i ? "," : "") + std::string(R"({"name": "b)") + std::to_string(i) + R"(", "x": )" +
                std::to_string(r.x) + R"(, "y": )" + std::to_string(r.y) + R"(, "w": 64, "h": 64})";
    }
    json += "]}";
    IMG_SavePNG(s, (root / "Atlas" / "Bench.png").string().c_str());
    SDL_FreeSurface(s);
    // The temporary stream closes at the end of this statement, so the JSON is complete on disk
    // before the folder is used.
    std::ofstream(root / "Atlas" / "Bench.json") << json;
    return root;
}

void BuildScene(bool withText, bool rotated) {
    auto* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    // Fitted to the same 750 x 1334 that RenderFrames gives the renderer; change both together.
    cam->AddComponent<Camera>()->orthographicSize = Camera::FitOrthographicSize({750, 1334});
    for (int i = 0; i < 300; ++i) {
        auto* go = GameObject::Create("sprite");
        // A grid of 20 columns and 15 rows: sprite 25 is in column 5 of row 1, at x -1.65, y -5.2.
        go->transform().SetPosition(
            {-3.5f + static_cast<float>(i % 20) * 0.37f, -6.0f + static_cast<float>(i / 20) * 0.8f, 0});
        // Each sprite turns 7 degrees further than the one before, which gives the rotated scene a
        // wide spread of angles.
        go->transform().SetRotation(rotated ? static_cast<float>(i * 7) : 0);
        auto* r = go->AddComponent<SpriteRenderer>();
        // Neighbours take different sprites of the one atlas, and the sorting orders 0, 1 and 2
        // alternate, so creation order is not draw order.
        r->sprite = SpriteLibrary::Get("b" + std::to_string(i % 16));
        r->SetSortingOrder(i % 3);
    }
    if (!withText) return;
    for (int i = 0; i < 40; ++i) {
        auto* go = GameObject::Create("label");
        go->transform().SetPosition(
            {-2.5f + static_cast<float>(i % 4) * 1.7f, -6.0f + static_cast<float>(i / 4) * 1.3f, 0});
        // Scales the layout's width of 200 down to 2 world units.
        go->transform().SetLocalScale({0.01f, 0.01f, 1});
        auto* l = go->AddComponent<BenchLabel>();
        // Odd labels carry a colour tag and even ones Korean text, so both markup and non-Latin
        // glyphs are drawn.
        l->text = i % 2 ? "Damage <color=#FF4040>" + std::to_string(1234 * i) + "</color>"
                        : "공격력 " + std::to_string(i);
        l->style.size = 28;
        // Labels 0, 4, 8 and so on get an outline; these are all even, so the outlined text is the
        // Korean one.
        l->style.outlineWidth = i % 4 == 0 ? 2 : 0;
        l->layout = TextRenderer::Layout(l->text, l->style, 200);
    }
}

void RenderFrames(benchmark::State& state, bool withText, bool rotated = true) {
    fs::path root = MakeAtlas();
    // The generated sprites exist only in this folder, so the root has to be set before BuildScene
    // asks SpriteLibrary for them.
    Resources::SetRoot(root);
    Resources::SetManifestFile(fs::path());  // scan the generated folder
    RendererOptions o;
    o.mode = RendererOptions::Mode::Headless;
    o.width = 750, o.height = 1334;
    auto renderer = Renderer::Create(o);
    BuildScene(withText, rotated);
    renderer->Render();  // first frame: uploads and glyph textures
    for (auto _ : state) renderer->Render();
    // Both counters describe the last frame alone and are not totals over the iterations.
    state.counters["items"] = renderer->lastItemCount();
    state.counters["draw_calls"] = renderer->lastDrawCalls();
    // Scene, renderer and sprite library are global or shared with the next benchmark in the
    // process, so they are torn down before the folder is removed.
    Runtime::Reset();
    renderer.reset();
    SpriteLibrary::Clear();
    fs::remove_all(root);
}

void BM_Frame300Sprites40Labels(benchmark::State& state) {
    RenderFrames(state, true);
}
void BM_Frame300Sprites(benchmark::State& state) {
    RenderFrames(state, false);
}
// Axis-aligned quads take the software renderer's copy path instead of its triangle rasterizer.
void BM_Frame300UprightSprites40Labels(benchmark::State& state) {
    RenderFrames(state, true, false);
}

// One iteration is 40 layouts, including the building of their strings, so the time reported is
// for the whole batch.
void BM_Layout40Labels(benchmark::State& state) {
    TextStyle style;
    style.size = 28;
    for (auto _ : state)
        for (int i = 0; i < 40; ++i)
            benchmark::DoNotOptimize(TextRenderer::Layout(
                "Damage <color=#FF4040>" + std::to_string(1234 * i) + "</color>", style, 200));
}

}  // namespace

BENCHMARK(BM_Frame300Sprites40Labels)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame300Sprites)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame300UprightSprites40Labels)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Layout40Labels)->Unit(benchmark::kMicrosecond);
