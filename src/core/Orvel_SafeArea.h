#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

// Moves a screen's top bar down out of the display's top cut-out, its bottom bar up by half the bottom
// inset, and the top edge of a stretched element down with the top bar. The template positions are
// recorded once, so applying it again never accumulates.
class Orvel_SafeArea : public engine::Component {
  public:
    // The rect whose height is the reference; unset, the canvas the element is on.
    engine::Ref<engine::GameObject> canvas_rec;
    engine::Ref<engine::GameObject> rtTop;
    engine::Ref<engine::GameObject> rtBottom;
    engine::Ref<engine::GameObject> rtStretch;
    float resultTopY = 0;
    float resultBottomY = 0;
    float originTopY = 0;
    float originBottomY = 0;
    float originStretchY = 0;
    bool init = false;

    // Applies the safe area (as when the component starts).
    void Init();

    // The device's safe area in screen pixels (origin bottom-left), set by the platform layer; unset, the
    // whole screen (no cut-outs).
    static void SetDeviceSafeArea(std::optional<engine::Rect> pixels) { deviceSafeArea_ = pixels; }
    static engine::Rect DeviceSafeArea();

    void Start() override { Init(); }
    void Serialize(engine::Archive& ar) override;

  private:
    static inline std::optional<engine::Rect> deviceSafeArea_;
};
