#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/prefs/Prefs.h"

namespace testing_support {

// Commits the preferences at the end of every frame, as the game's frame loop does.
class FrameCommit final : public engine::EngineSystem {
  public:
    void EndFrame() override { engine::Prefs::Flush(); }
};

}  // namespace testing_support
