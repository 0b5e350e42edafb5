// Peak resident memory of the real game headless: start-up, then a 3000-frame battle drawn every frame while
// taps keep shooting (a returning player's, so no intro comic takes the taps). Run it on its own: the peak is
// the whole process's, so the benchmark runs once.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "HeadlessGame.h"
#include "engine/input/Input.h"

namespace {

// A line of /proc/self/status in MiB ("VmHWM" is the peak resident set, "VmRSS" the current one).
double StatusMiB(const std::string& key) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key + ":", 0) == 0) return std::stod(line.substr(key.size() + 1)) / 1024.0;
    return 0;
}

void BM_HeadlessBattlePeakMemory(benchmark::State& state) {
    engine::SetLogSink([](engine::LogLevel, std::string_view) {});
    for (auto _ : state) {
        bench::HeadlessGame game;
        if (!game.Start(true) || !game.RunToFirstInteractiveFrame()) {
            state.SkipWithError("the game did not start");
            return;
        }
        state.counters["startup_MiB"] = StatusMiB("VmHWM");
        state.counters["startup_anon_MiB"] = StatusMiB("RssAnon");
        // Taps across the lower half of the frame aim and shoot; popups take them as a player's taps.
        const float xs[] = {90, 180, 270, 360, 225};
        auto& input = engine::Input::Instance();
        for (int frame = 0; frame < 3000; ++frame) {
            if (frame % 45 == 0) {
                engine::Vec2 p{xs[(frame / 45) % 5], 260};
                input.InjectPointerDown(p);
                bench::HeadlessGame::Frame();
                input.InjectPointerUp(p);
                ++frame;
            }
            bench::HeadlessGame::Frame();
        }
        state.counters["peak_MiB"] = StatusMiB("VmHWM");
        state.counters["end_MiB"] = StatusMiB("VmRSS");
        state.counters["end_anon_MiB"] = StatusMiB("RssAnon");
        state.counters["end_file_MiB"] = StatusMiB("RssFile");
    }
    engine::SetLogSink(nullptr);
}
BENCHMARK(BM_HeadlessBattlePeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
