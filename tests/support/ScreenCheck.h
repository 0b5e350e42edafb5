#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "support/GameSceneFixture.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine

namespace testing_support {

// One language on one screen size.
struct Look {
    std::string lang;
    int width, height;
};
void PrintTo(const Look& look, std::ostream* os);
std::string LookName(const ::testing::TestParamInfo<Look>& info);
// Korean and English at the small, the reference and the tall screen.
std::vector<Look> AllLooks();

// Screen-pixel box of a local rect of `t`, of an object's rect, and of where a text's lines are drawn.
engine::Rect OnScreen(const engine::Transform& t, engine::Rect local);
engine::Rect OnScreen(const engine::GameObject& o);
engine::Rect DrawnBox(const engine::Text& t);
bool Overlap(engine::Rect a, engine::Rect b);
bool Inside(engine::Rect inner, engine::Rect outer);
std::string Describe(engine::Rect r);

// What a player would see as broken on one screen: labels showing keys or placeholders, labels spilling out
// of their rects, off the screen or onto each other, and `panels` (paths under `root`) not wholly on screen.
std::vector<std::string> ScreenFaults(const engine::GameObject& root, const std::vector<std::string>& panels);

// The real game drawn headless in one look. `StartInBattle` opens the first battle; `StartInLobby` starts
// the game a second time on a profile that has played, so it opens in the lobby.
class ScreensFixture : public GameSceneTest, public ::testing::WithParamInterface<Look> {
  protected:
    void SetUp() override;
    void StartInBattle();
    void StartInLobby();
    // Lets the screen settle, keeps its picture (PEG_SCREENSHOT_DIR) and checks it; `root` is a path from a
    // scene root.
    void Check(const std::string& name, const std::string& root, const std::vector<std::string>& panels,
               int settleFrames = 40);
    // Shows each of `count` contents on an open screen (without waiting for animations) and checks each.
    void Sweep(const std::string& name, const std::string& root, size_t count,
               const std::function<void(size_t)>& show);
    void CloseAll();

    GameScene* game = nullptr;
    PopupManager* pm = nullptr;
};

}  // namespace testing_support
