#pragma once

#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/ui/LayoutTree.h"

namespace engine {

class Canvas;

// The UI's turn in the Layout phase: every root canvas is placed on the camera and laid out where anything
// its layout reads changed, so the frame is drawn, and the next frame's taps are routed, against up-to-date
// rects.
class UiSystem : public EngineSystem {
  public:
    static UiSystem& Instance();
    // Adds what the UI needs to the frame loop: input (if not yet there), the event system and this system.
    // Safe to call more than once.
    static void Install();
    // Takes the event system and this system out of the frame loop again (tests); input stays.
    static void Uninstall();

    void Layout() override;
    void RuntimeReset() override { canvases_.clear(); }

  private:
    struct CanvasLayout {
        Ref<GameObject> canvas;
        std::unique_ptr<LayoutTree> tree;
        bool seen = false;
    };
    void LayOut(GameObject* canvas);

    std::vector<CanvasLayout> canvases_;
    std::vector<Canvas*> roots_;  // kept from frame to frame
};

}  // namespace engine
