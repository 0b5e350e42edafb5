#pragma once

#include "engine/core/EngineSystem.h"

namespace engine {

// The UI's turn in the Layout phase: every root canvas is placed on the camera and its layout rebuilt, so
// the frame is drawn, and the next frame's taps are routed, against up-to-date rects.
class UiSystem : public EngineSystem {
  public:
    static UiSystem& Instance();
    // Adds what the UI needs to the frame loop: input (if not yet there), the event system and this system.
    // Safe to call more than once.
    static void Install();
    // Takes the event system and this system out of the frame loop again (tests); input stays.
    static void Uninstall();

    void Layout() override;
};

}  // namespace engine
