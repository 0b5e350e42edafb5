#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "AppOptions.h"

namespace engine {
class ProfileLock;
}

// Owns the process-wide set-up of the game: data folder, profile lock, preference store, SDL, the first
// scene and the frame loop. Every start-up failure ends with a clear message and its own exit code.
class GameApp {
  public:
    explicit GameApp(AppOptions options);
    ~GameApp();
    int Run();

  private:
    int Fail(int code, const std::string& message);
    bool PrepareDataFolder(std::string& error);
    void Loop();
    void Shutdown();

    AppOptions options_;
    std::filesystem::path dataDir_;
    std::unique_ptr<engine::ProfileLock> lock_;
    bool sdlStarted_ = false;
};
