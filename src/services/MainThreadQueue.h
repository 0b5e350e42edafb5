#pragma once

#include <functional>
#include <mutex>
#include <vector>

#include "engine/core/EngineSystem.h"

// Hands work from service threads (and from events that must not answer inside the call that raised them)
// to the main thread. What is posted runs at the start of the next frame, in posting order; what is posted
// while the queue drains waits for the frame after. Post from any thread; the first use must be on the
// main thread, as it joins the frame loop.
class MainThreadQueue : public engine::EngineSystem {
  public:
    static MainThreadQueue& Instance();

    void Post(std::function<void()> work);
    // Runs what was posted before this call (the frame loop does this once per frame).
    void Drain();
    // Drops everything posted and not yet run (tests).
    void Clear();

    void PollInput() override { Drain(); }

  private:
    MainThreadQueue();

    std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
};
