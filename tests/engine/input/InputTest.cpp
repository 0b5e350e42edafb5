/*
 * Checks how touches, injected pointer events and keys turn into per-frame input state. Each test
 * queues events and then calls PollInput, which starts a new frame: an edge such as pointerDown
 * lasts for that frame, while pointerHeld stays true until the release. Positions are read in
 * window pixels from the bottom-left corner.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/InputFixture.h"

namespace {

using engine::Input;
using engine::Key;
using input_testing::KeyEvent;

// Touch coordinates are fractions of the window from 0 to 1, unlike the pixel coordinates of mouse
// events.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

using InputTest = input_testing::InputFixture;

TEST_F(InputTest, FollowsTheFirstFingerOnlyAndFlipsToBottomLeft) {
    in.HandleEvent(Finger(SDL_FINGERDOWN, 7, 0.25f, 0.25f));
    in.HandleEvent(Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f));  // a second finger: ignored
    in.PollInput();
    EXPECT_TRUE(Input::pointerDown());
    // x is 0.25 * 400 = 100, and y is 800 - 0.25 * 800 = 600.
    EXPECT_EQ(Input::pointerPosition(), engine::Vec2(100, 600));
    in.HandleEvent(Finger(SDL_FINGERMOTION, 8, 0.5f, 0.5f));
    in.HandleEvent(Finger(SDL_FINGERUP, 8, 0.5f, 0.5f));
    in.PollInput();
    EXPECT_FALSE(Input::pointerDown()) << "edges last one frame";
    EXPECT_TRUE(Input::pointerHeld()) << "the second finger's release does not lift the first";
    EXPECT_FALSE(Input::pointerMoved());
    in.HandleEvent(Finger(SDL_FINGERUP, 7, 0.5f, 0.5f));
    in.PollInput();
    EXPECT_TRUE(Input::pointerUp());
    EXPECT_FALSE(Input::pointerHeld());
}

TEST_F(InputTest, TapWithinOneFrameShowsBothEdgesAndASecondTapWaits) {
    in.InjectPointerDown({10, 10});
    in.InjectPointerUp({10, 10});
    in.InjectPointerDown({20, 20});
    // This poll takes the first press and its release; the second press stays queued, because one
    // frame can show a single down edge.
    in.PollInput();
    EXPECT_TRUE(Input::pointerDown());
    EXPECT_TRUE(Input::pointerUp());
    in.PollInput();
    EXPECT_TRUE(Input::pointerDown());
    EXPECT_EQ(Input::pointerPosition(), engine::Vec2(20, 20));
}

TEST_F(InputTest, KeysAreEdgeTriggeredAndRepeatsIgnored) {
    in.HandleEvent(KeyEvent(SDL_SCANCODE_ESCAPE));
    in.HandleEvent(KeyEvent(SDL_SCANCODE_C));
    in.PollInput();
    EXPECT_TRUE(Input::GetKeyDown(Key::Back));
    EXPECT_TRUE(Input::GetKeyDown(Key::C));
    in.HandleEvent(KeyEvent(SDL_SCANCODE_ESCAPE, true));
    in.PollInput();
    EXPECT_FALSE(Input::GetKeyDown(Key::Back));
    in.HandleEvent(KeyEvent(SDL_SCANCODE_AC_BACK));
    in.PollInput();
    EXPECT_TRUE(Input::GetKeyDown(Key::Back)) << "the Android back key is the back key too";
}

}  // namespace
