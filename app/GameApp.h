#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "AppOptions.h"

namespace engine {
class ProfileLock;
class Renderer;
class SqlitePreferenceStore;
}  // namespace engine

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
    // The end of a normal run: the screenshot and every save must be written, or the exit says which not.
    int Finish();
    // Tears everything down; returns why saves are still pending ("" when all are written).
    std::string Shutdown();

    AppOptions options_;
    std::filesystem::path dataDir_;
    std::unique_ptr<engine::ProfileLock> lock_;
    std::unique_ptr<engine::Renderer> renderer_;
    engine::SqlitePreferenceStore* store_ = nullptr;  // owned by Prefs while installed
    bool sdlStarted_ = false;
};
