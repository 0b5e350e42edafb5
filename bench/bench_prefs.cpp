// Cost of the end-of-frame commit: nothing pending (most frames), a small value (the clock every second)
// and a player action that rewrites three records.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/prefs/SqlitePreferenceStore.h"

namespace {

// Owns a fresh temporary directory for one benchmark run and deletes it, with the database inside,
// when it goes out of scope.
class BenchFolder {
  public:
    BenchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "peg-bench-prefs-XXXXXX").string();
        // mkdtemp rewrites the six X characters in place, so pattern holds the real name only
        // after success; on failure path stays empty.
        if (mkdtemp(pattern.data()) != nullptr) path = pattern;
    }
    ~BenchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

void RunFlush(benchmark::State& state, int records, std::size_t recordSize) {
    // Declared before the store, so it is destroyed after it.
    BenchFolder folder;
    std::string error;
    auto store = engine::SqlitePreferenceStore::Open(folder.path / "prefs.db", error);
    if (!store) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::string text(recordSize, 'r');
    int frame = 0;
    for (auto _ : state) {
        // The first letter cycles through a to z, so consecutive frames store different text and
        // the flush has a changed value to write.
        text[0] = static_cast<char>('a' + frame++ % 26);
        for (int i = 0; i < records; ++i) store->SetString("Save_Record" + std::to_string(i), text);
        benchmark::DoNotOptimize(store->Flush());
    }
}

void BM_FlushNothingPending(benchmark::State& state) {
    RunFlush(state, 0, 0);
}
void BM_FlushClockValue(benchmark::State& state) {
    RunFlush(state, 1, 60);
}
void BM_FlushThreeRecords(benchmark::State& state) {
    // Three values of 4096 bytes, under Save_Record0 to Save_Record2, are committed by one Flush.
    RunFlush(state, 3, 4096);
}

BENCHMARK(BM_FlushNothingPending);
BENCHMARK(BM_FlushClockValue);
BENCHMARK(BM_FlushThreeRecords);

}  // namespace
