#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/Renderer.h"

namespace engine {
class GameObject;
}
class GameScene;
class PopupManager;

// The real game scene started headless with the terms accepted, waiting in the first battle. With
// PEG_SCREENSHOT_DIR set, Screenshot keeps a picture of the frame.
class BattlePopupFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    static void Frames(int n);
    // Taps the middle of the object found at `path` (a name, then child names).
    static void Tap(const std::string& path);
    static void PressBack();
    static engine::GameObject* Find(const std::string& path);
    void Screenshot(const std::string& name);

    GameScene* game = nullptr;
    PopupManager* pm = nullptr;

  private:
    std::filesystem::path dataDir_;
    std::unique_ptr<engine::Renderer> renderer_;
};
