#pragma once

#ifdef PEG_DEV_TOOLS

#include <string>

#include "engine/render/Renderable.h"

// A frame-time overlay for development builds: a dark blue label over the top of the screen with the
// smoothed frame time and the frame rate it makes. It smooths the real (unscaled) frame time, so a paused
// game still shows how fast frames come, and shows 0 fps rather than dividing by a zero time.
class frame_count : public engine::Renderable {
  public:
    float deltaTime = 0;  // smoothed frame time in seconds

    void Start() override;
    void Update() override;
    void Draw(engine::DrawList& list) override;
    void Serialize(engine::Archive& ar) override;

    // What the label shows, e.g. "16.7 ms (60 fps)".
    std::string Label() const;
};

#endif
