#pragma once

#include <cstdint>

namespace engine {

// Frame time. The real frame delta is capped before the time scale applies, so a hitch or a resume never
// produces a burst of catch-up work; `unscaledDeltaTime` is the capped real delta.
class Time {
  public:
    static constexpr float kMaxDelta = 1.0f / 3.0f;
    static constexpr float kFixedDelta = 0.02f;

    static float deltaTime() { return delta_; }
    static float unscaledDeltaTime() { return unscaledDelta_; }
    static float fixedDeltaTime() { return kFixedDelta; }
    static float timeScale() { return timeScale_; }
    static void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    // Scaled and unscaled seconds since start-up (sums of the frame deltas).
    static double time() { return time_; }
    static double unscaledTime() { return unscaledTime_; }
    static int64_t frameCount() { return frameCount_; }
    // The frame rate the frame loop paces a window to; <= 0 leaves the loop's own default.
    static int targetFrameRate() { return targetFrameRate_; }
    static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    // Called by the frame loop once per frame with the measured real delta.
    static void BeginFrame(double realDelta);
    // Back to the start-up state (tests).
    static void Reset();

  private:
    static inline float delta_ = 0;
    static inline float unscaledDelta_ = 0;
    static inline float timeScale_ = 1;
    static inline double time_ = 0;
    static inline double unscaledTime_ = 0;
    static inline int64_t frameCount_ = 0;
    static inline int targetFrameRate_ = 0;
};

}  // namespace engine
