#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// Splits a frame into horizontal bands and runs a job per band at once on worker threads kept for the life
// of the object and on the caller's. Each thread takes its own bands first, the same ones every run, so the
// rows it draws stay in its core's caches from run to run; then any band still left, so a busy part of the
// frame or a thread slow to wake does not hold up the rest. `Run` returns when every band is done, so
// nothing of a run outlives it.
class FrameBands {
  public:
    // `threads` counts the caller's: one fewer worker is kept.
    explicit FrameBands(int threads);
    ~FrameBands();
    FrameBands(const FrameBands&) = delete;
    FrameBands& operator=(const FrameBands&) = delete;

    // The threads that run bands, the caller's among them.
    int count() const { return static_cast<int>(workers_.size()) + 1; }
    // Calls job(thread, y0, y1) for each band of rows 0 .. height - 1; `thread` is 0 .. count() - 1 (the
    // caller's is the last), and one thread runs one band at a time.
    using Job = std::function<void(int thread, int y0, int y1)>;
    void Run(int height, const Job& job);

  private:
    void Work(int thread);
    void TakeBands(int thread);

    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable start_, done_;
    const Job* job_ = nullptr;
    uint64_t round_ = 0;
    int height_ = 0, busy_ = 0, bands_ = 0;
    static constexpr int kMaxBands = 64;
    std::atomic<bool> claimed_[kMaxBands] = {};
    bool stop_ = false;
};

}  // namespace engine
