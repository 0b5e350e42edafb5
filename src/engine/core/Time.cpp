/*
 * Advances the shared frame clock once per frame from a measured delta.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

void Time::BeginFrame(double realDelta) {
    double capped = std::clamp(realDelta, 0.0, static_cast<double>(kMaxDelta));
    unscaledDelta_ = static_cast<float>(capped);
    // With a real delta of 0.5 and scale 2, this is 1/3 * 2, about 0.667.
    delta_ = static_cast<float>(capped * timeScale_);
    time_ += static_cast<double>(delta_);
    unscaledTime_ += capped;
    ++frameCount_;
}

void Time::Reset() {
    delta_ = unscaledDelta_ = 0;
    timeScale_ = 1;
    time_ = unscaledTime_ = 0;
    frameCount_ = 0;
    targetFrameRate_ = 0;
}

}  // namespace engine
