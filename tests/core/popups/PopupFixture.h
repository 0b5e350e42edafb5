#pragma once

#include <filesystem>
#include <string>

#include "core/PopupManager.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "support/EngineFixture.h"

namespace engine {
class GameObject;
}

// Sends the back key to the popup manager, as the game root does once start-up is complete.
class BackKeyRouter : public engine::Component {
  public:
    void Update() override;
};

// A scene with a camera, a main canvas (a "Lobby" panel and a scroll list) and the game's popup canvas,
// over an asset root holding the game's popup templates and the test popups of tests/fixtures/popups.
class PopupFixture : public testing_support::EngineTest {
  protected:
    void SetUp() override;
    void TearDown() override;
    // A fresh scene and manager (between the rows of a table).
    void Restart();

    static void PressBack();
    // A tap (down, then up a frame later) on the centre of an object's rect.
    static void Tap(const engine::GameObject* target);
    static engine::Vec2 ScreenCenter(const engine::GameObject* target);
    // The asset root of the tests: built once per run.
    static const std::filesystem::path& AssetRoot();

    PopupManager* pm = nullptr;
};
