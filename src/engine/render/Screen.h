#pragma once

#include "engine/core/Math.h"

namespace engine {

// The game's frame in pixels (the letterboxed portrait area of the window, or the offscreen surface).
// Screen coordinates have their origin at the bottom-left. Set by the renderer; without one, 750 x 1334
// unless a test sets it.
class Screen {
  public:
    static Vec2 size() { return size_; }
    static float width() { return size_.x; }
    static float height() { return size_.y; }
    static void SetSize(Vec2 pixels) { size_ = pixels; }

  private:
    static inline Vec2 size_{750, 1334};
};

}  // namespace engine
