#pragma once

#include <gtest/gtest.h>

#include "engine/input/Input.h"

namespace input_testing {

// A key press as SDL delivers it (`repeat` for the auto-repeats of a held key).
inline SDL_Event KeyEvent(SDL_Scancode sc, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = sc;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

// The input system cleared, on a 400x800 window drawn whole.
class InputFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        in.Clear();
        in.SetWindow(400, 800);
        in.SetViewport(0, 0, 400, 800);
    }
    engine::Input& in = engine::Input::Instance();
};

}  // namespace input_testing
