#pragma once

#include <SDL_events.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"

namespace engine {

enum class Key { Back, C, Left, Right, Up, Down, R, Count };

// The frame's input, made from SDL events. One pointer: the first finger down is followed until it lifts and
// every other finger is ignored; on desktop the left mouse button is that finger. Positions are screen pixels
// with the origin at the bottom-left. Keys and the pointer's down / up are edge-triggered: true in the one
// frame they happened in; key repeats are ignored.
//
// Text entry (a focused text field): while text input is on, the frame's typed text is collected in order,
// with '\b' for each backspace and '\n' for return, and letter keys that type text (C) are not reported as
// game keys.
//
// Tests inject the same events through `Inject*`; they take effect in the next frame's PollInput like real
// ones.
class Input : public EngineSystem {
  public:
    static Input& Instance();

    // Feeds one SDL event (the app's event loop calls this for every event it polls).
    void HandleEvent(const SDL_Event& e);
    // Window pixel size, needed to flip SDL's top-left coordinates and to scale finger positions; and the
    // rectangle of the game's frame inside the window (letterboxing), in window pixels, top-left origin.
    void SetWindow(int width, int height);
    void SetViewport(int x, int y, int width, int height);

    static bool GetKeyDown(Key k) { return Instance().keyDown_[static_cast<int>(k)]; }
    static bool pointerDown() { return Instance().pointerDown_; }  // went down this frame
    static bool pointerUp() { return Instance().pointerUp_; }      // went up this frame
    static bool pointerHeld() { return Instance().held_; }         // down now
    static bool pointerMoved() { return Instance().moved_; }       // moved this frame while held
    // Position in frame pixels (origin bottom-left of the game frame), valid while held and in the up frame.
    static Vec2 pointerPosition() { return Instance().position_; }
    // The mouse's last position over the frame, pressed or not (frame pixels, origin bottom-left): desktop
    // tools follow the mouse without a press. Touches move it too.
    static Vec2 mousePosition() { return Instance().mouse_; }
    // The right mouse button is down now (desktop tools).
    static bool secondaryHeld() { return Instance().secondaryHeld_; }
    // The text typed this frame (UTF-8; '\b' = backspace, '\n' = return); empty while text input is off.
    static const std::string& textInput() { return Instance().text_; }
    static bool textInputActive() { return Instance().textActive_; }
    // Turns text entry on or off (and the on-screen keyboard where there is one).
    void SetTextInputActive(bool active);
    // The frame's size in pixels (what screen coordinates refer to).
    static Vec2 screenSize() {
        return {static_cast<float>(Instance().viewW_), static_cast<float>(Instance().viewH_)};
    }

    // Injection for tests and tools (frame pixels, origin bottom-left).
    void InjectPointerDown(Vec2 p);
    void InjectPointerMove(Vec2 p);
    void InjectPointerUp(Vec2 p);
    void InjectKey(Key k);
    // The mouse moved without a press; the right button went down or up.
    void InjectMouseMove(Vec2 p);
    void InjectSecondary(bool down, Vec2 p);
    // Typed text as SDL would deliver it; "\b" and "\n" stand for backspace and return. Ignored while text
    // input is off.
    void InjectText(std::string_view text);
    void Clear();

    void PollInput() override;

  private:
    struct Pending {
        enum class Type { Down, Move, Up, Key, Hover, SecondaryDown, SecondaryUp } type;
        Vec2 position;
        Key key;
    };
    void Queue(const Pending& p);
    Vec2 FromWindow(float wx, float wy) const;

    static constexpr int kMaxPending = 256;
    Pending pending_[kMaxPending];
    int pendingCount_ = 0;

    bool keyDown_[static_cast<int>(Key::Count)] = {};
    bool pointerDown_ = false, pointerUp_ = false, held_ = false, moved_ = false;
    Vec2 position_;
    Vec2 mouse_;
    bool secondaryHeld_ = false;
    bool textActive_ = false;
    std::string text_, pendingText_;
    int64_t fingerId_ = -1;  // the finger followed, -1 for the mouse or none
    bool fingerActive_ = false, mouseActive_ = false;
    int windowW_ = 450, windowH_ = 800;
    int viewX_ = 0, viewY_ = 0, viewW_ = 450, viewH_ = 800;
};

}  // namespace engine
