// What desktop tools read besides the pointer: the mouse's position without a press, the right button
// held, and the R key.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/InputFixture.h"

namespace {

using engine::Input;
using engine::Key;

// Coordinates are window pixels with y counted from the top, as SDL reports the mouse; the other
// fields stay zero.
SDL_Event Motion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

SDL_Event Button(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

class DesktopMouseInputTest : public input_testing::InputFixture {
  protected:
    // The input object is a singleton that outlives the test, and the first test ends with the
    // left button still down, so the state is cleared here as well as in the base SetUp.
    void TearDown() override { in.Clear(); }
};

TEST_F(DesktopMouseInputTest, MouseIsFollowedWithoutAPressAndTheRightButtonIsNoTouch) {
    // In the 800 pixel high window, y = 700 from the top becomes 800 - 700 = 100 from the bottom.
    in.HandleEvent(Motion(100, 700));
    in.PollInput();
    EXPECT_EQ(Input::mousePosition(), (engine::Vec2{100, 100}));  // bottom-left origin
    EXPECT_FALSE(Input::pointerHeld());

    in.HandleEvent(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 50, 50));
    in.PollInput();
    EXPECT_TRUE(Input::secondaryHeld());
    EXPECT_FALSE(Input::pointerDown());
    EXPECT_EQ(Input::mousePosition(), (engine::Vec2{50, 750}));
    // Only a move is sent in this frame, so the held state has to come from the earlier press.
    in.HandleEvent(Motion(60, 50));
    in.PollInput();
    EXPECT_TRUE(Input::secondaryHeld());  // held across frames
    in.HandleEvent(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 60, 50));
    in.PollInput();
    EXPECT_FALSE(Input::secondaryHeld());

    // A left press moves the mouse position too.
    in.HandleEvent(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 790));
    in.PollInput();
    EXPECT_TRUE(Input::pointerDown());
    EXPECT_EQ(Input::mousePosition(), (engine::Vec2{10, 10}));
}

TEST_F(DesktopMouseInputTest, AFloodOfMouseMovesKeepsThePress) {
    in.HandleEvent(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10));
    in.HandleEvent(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 10, 10));
    // All 1000 moves are queued behind the press and release before a single poll, and neither
    // edge may be lost to them. The last move has i = 999, so x is 199, and y is 800 - 400 = 400.
    for (int i = 0; i < 1000; ++i) in.HandleEvent(Motion(i % 400, 400));
    in.PollInput();
    EXPECT_TRUE(Input::pointerDown());
    EXPECT_TRUE(Input::pointerUp());
    EXPECT_EQ(Input::mousePosition(), (engine::Vec2{999 % 400, 400}));
}

TEST_F(DesktopMouseInputTest, RKeyIsAKeyExceptWhileTyping) {
    in.HandleEvent(input_testing::KeyEvent(SDL_SCANCODE_R));
    in.PollInput();
    EXPECT_TRUE(Input::GetKeyDown(Key::R));
    // A poll without a new event ends the key's edge.
    in.PollInput();
    EXPECT_FALSE(Input::GetKeyDown(Key::R));
    in.SetTextInputActive(true);
    in.HandleEvent(input_testing::KeyEvent(SDL_SCANCODE_R));
    in.PollInput();
    EXPECT_FALSE(Input::GetKeyDown(Key::R));
    // Text mode is set on the shared singleton, so it is switched off again before the test ends.
    in.SetTextInputActive(false);
}

}  // namespace
