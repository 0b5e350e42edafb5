// Start-up to the first interactive frame against the bare sequential read and parse of every asset the
// manifest lists (JSON parsed, images decoded, sounds parsed), measured alternately in one run. The ratio is
// the figure that counts: at 1.0 or below, start-up costs no more than reading the assets once.
#include "BuildPaths.h"
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "HeadlessGame.h"
#include "engine/render/ImageDecoder.h"
#include "engine/resources/Resources.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return std::move(text).str();
}

// Every file behind every asset of the manifest.
std::vector<fs::path> AssetFiles() {
    const fs::path root = engine::Resources::Root();
    std::vector<fs::path> files;
    auto manifest = nlohmann::json::parse(ReadAll(PEG_MANIFEST_PATH));
    for (auto& [folder, names] : manifest.items())
        for (auto& name : names)
            for (const char* ext : {".json", ".png", ".wav", ".ogg"})
                if (fs::path f = root / (name.get<std::string>() + ext); fs::exists(f)) files.push_back(f);
    return files;
}

// Reads and parses every file once, one after another; the bytes parsed, so nothing is optimised away.
size_t BareReadAndParse(const std::vector<fs::path>& files) {
    size_t n = 0;
    for (const fs::path& f : files) {
        const std::string bytes = ReadAll(f);
        const std::string ext = f.extension().string();
        if (ext == ".json") {
            n += nlohmann::json::parse(bytes).size();
        } else if (ext == ".png") {
            SDL_Surface* s = IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
            if (s && s->format->format != SDL_PIXELFORMAT_RGBA32) {
                SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
                SDL_FreeSurface(s);
                s = rgba;
            }
            if (s) n += static_cast<size_t>(s->w * s->h);
            SDL_FreeSurface(s);
        } else {
            SDL_AudioSpec spec;
            Uint8* buf = nullptr;
            Uint32 len = 0;
            if (SDL_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, &spec,
                               &buf, &len))
                n += len;
            SDL_FreeWAV(buf);
        }
    }
    return n;
}

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

void BM_StartUpAgainstBareRead(benchmark::State& state) {
    engine::SetLogSink([](engine::LogLevel, std::string_view) {});
    SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS);
    IMG_Init(IMG_INIT_PNG);
    const std::vector<fs::path> files = AssetFiles();
    double bare = 0, startup = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        benchmark::DoNotOptimize(BareReadAndParse(files));
        auto t1 = Clock::now();
        bench::HeadlessGame game;
        const bool started = game.Start() && game.RunToFirstInteractiveFrame();
        auto t2 = Clock::now();
        if (!started) {
            state.SkipWithError("the game did not start");
            break;
        }
        game.Stop();
        bare += Ms(t1 - t0);
        startup += Ms(t2 - t1);
        state.SetIterationTime(std::chrono::duration<double>(t2 - t1).count());
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["files"] = static_cast<double>(files.size());
    state.counters["bare_ms"] = bare / n;
    state.counters["startup_ms"] = startup / n;
    state.counters["ratio"] = bare > 0 ? startup / bare : 0;
    engine::SetLogSink(nullptr);
}
BENCHMARK(BM_StartUpAgainstBareRead)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(8);

}  // namespace

namespace {

// One atlas image decoded, each on its own: what the parallel decoding has to hide.
void BM_DecodeAtlas(benchmark::State& state, const char* name) {
    for (auto _ : state) {
        std::string error;
        SDL_Surface* s = engine::ImageDecoder::DecodeAsset(std::string("Atlas/") + name + ".png", &error);
        if (!s) state.SkipWithError(error.c_str());
        SDL_FreeSurface(s);
    }
}
BENCHMARK_CAPTURE(BM_DecodeAtlas, ChapterBG, "Atlas_ChapterBG_1")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DecodeAtlas, UI, "Atlas_UI")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DecodeAtlas, Monster, "Atlas_Monster")->Unit(benchmark::kMillisecond);

}  // namespace
