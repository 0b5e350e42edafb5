// The whole-chapter bot run, the one the chapter test plays (linked in from tests/game), timed as game
// seconds over wall seconds.
#include <benchmark/benchmark.h>
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <cstdlib>

#include "engine/Log.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace {

// Adds up the frame deltas the run hands the engine: its game seconds.
struct GameClock : engine::EngineSystem {
    double seconds = 0;
    void EndFrame() override { seconds += engine::Time::unscaledDeltaTime(); }
};

void BM_ChapterRun(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::SetLogSink([](engine::LogLevel, std::string_view) {});
    int argc = 2;
    char arg0[] = "bench_chapter_run", filter[] = "--gtest_filter=ChapterRunTest.*";
    char* argv[] = {arg0, filter, nullptr};
    testing::InitGoogleTest(&argc, argv);
    GameClock clock;
    engine::Runtime::AddSystem(&clock);
    double wall = 0, cpu = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        const std::clock_t c0 = std::clock();
        const int failed = RUN_ALL_TESTS();
        wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        cpu = static_cast<double>(std::clock() - c0) / CLOCKS_PER_SEC;
        state.SetIterationTime(wall);
        if (failed) state.SkipWithError("the chapter run failed");
    }
    engine::Runtime::RemoveSystem(&clock);
    state.counters["game_s"] = clock.seconds;
    state.counters["wall_s"] = wall;
    state.counters["x_real_time"] = clock.seconds / wall;
    // The process's CPU time: what a busy machine does not inflate (the test also sleeps while it waits
    // for the backend's threads, which wall time counts).
    state.counters["cpu_s"] = cpu;
    state.counters["x_cpu_time"] = clock.seconds / cpu;
}
BENCHMARK(BM_ChapterRun)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
