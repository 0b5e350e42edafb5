#include "engine/render/FrameBands.h"

#include <algorithm>

namespace engine {

FrameBands::FrameBands(int threads) {
    for (int i = 0; i < threads - 1; ++i) workers_.emplace_back([this, i] { Work(i); });
}

FrameBands::~FrameBands() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    start_.notify_all();
    for (std::thread& t : workers_) t.join();
}

void FrameBands::TakeBands(int thread) {
    auto take = [&](int band) {
        if (claimed_[static_cast<size_t>(band)].exchange(true, std::memory_order_relaxed)) return;
        (*job_)(thread, height_ * band / bands_, height_ * (band + 1) / bands_);
    };
    // Its own bands first, the same in every run, so a frame's rows stay in the caches of one core; then
    // whatever is left by threads still waking.
    for (int band = thread; band < bands_; band += count()) take(band);
    for (int band = 0; band < bands_; ++band) take(band);
}

void FrameBands::Run(int height, const Job& job) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        job_ = &job;
        height_ = height;
        // Several bands a thread, of a few dozen rows at least.
        bands_ = std::max(1, std::min({count() * 4, height / 32, kMaxBands}));
        for (int band = 0; band < bands_; ++band) claimed_[static_cast<size_t>(band)].store(false, std::memory_order_relaxed);
        busy_ = static_cast<int>(workers_.size());
        ++round_;
    }
    start_.notify_all();
    // The caller works too rather than only waiting for the workers to wake.
    TakeBands(count() - 1);
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [this] { return busy_ == 0; });
    job_ = nullptr;
}

void FrameBands::Work(int thread) {
    uint64_t seen = 0;
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(mutex_);
            start_.wait(lock, [&] { return stop_ || round_ != seen; });
            if (stop_) return;
            seen = round_;
        }
        TakeBands(thread);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            --busy_;
        }
        done_.notify_one();
    }
}

}  // namespace engine
