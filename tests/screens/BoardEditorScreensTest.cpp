#include <gtest/gtest.h>

#include <string>

#include "core/PopupManager.h"
#include "support/EditorFixture.h"
#include "support/ScreenCheck.h"

namespace {

using namespace testing_support;

// The board editor with a board being made, its question before unsaved edits are thrown away, and test
// play in the middle of a shot. A tool scene: its labels and panels are checked (no keys or placeholders
// shown, nothing spilling, off the screen or drawn over another); it has no safe area or tab bar.
class BoardEditorScreensTest : public EditorFixtureOf<ScreensFixture> {
  protected:
    void MakeBoard() {
        Tap("Button_Free");  // grid
        for (float x : {-2.51f, -1.255f, 0.0f, 1.255f, 2.51f}) Click({x, -1.004f, 0});
        Tap("Button_SelectPeg");
        Key(engine::Key::Right);
        for (float x : {-1.757f, 0.502f, 1.757f}) Click({x, -2.259f, 0});
        Tap("Button_SelectPeg");
        Click({-0.502f, -3.514f, 0});
        Click({0.753f, -3.514f, 0});
        Hover({-2.0f, -4.5f, 0});
    }
};

TEST_P(BoardEditorScreensTest, EditingAskingAndTestPlayMidShot) {
    MakeBoard();
    ASSERT_EQ(editor->listPeg.size(), 10u);
    Check("editor", "Canvas", {"Panel"}, 2);

    Tap("Button_RemoveAll");
    ASSERT_TRUE(PopupManager::Instance()->FindPopup("Popup_Notice"));
    Check("editor_discard", "Popup_Notice", {"Panel"});
    TapObject(Find("Popup_Notice/Panel/Button_No"));
    Frames(30);

    Tap("Button_Play");
    ASSERT_TRUE(FramesUntil([this] { return play->isInit; }, 30));
    auto& in = engine::Input::Instance();
    in.InjectPointerDown(Screen({0.3f, -1, 0}));
    Frames(1);
    in.InjectPointerMove(Screen({0.4f, -2, 0}));
    Frames(1);
    Check("editor_testplay_aim", "Canvas", {"Panel"}, 1);
    in.InjectPointerUp(Screen({0.4f, -2, 0}));
    Frames(1);
    ASSERT_EQ(play->pegFieldState, CreatePlayMode::E_PEGFIELD_STATE::SHOOT);
    Check("editor_testplay_shot", "Canvas", {"Panel"}, 25);
    EXPECT_EQ(play->pegFieldState, CreatePlayMode::E_PEGFIELD_STATE::SHOOT)
        << "the picture shows the ball in flight";
}

INSTANTIATE_TEST_SUITE_P(Looks, BoardEditorScreensTest,
                         ::testing::Values(Look{"ko", 750, 1334}, Look{"en", 750, 1334}, Look{"ko", 450, 800},
                                           Look{"en", 450, 800}),
                         LookName);

}  // namespace
