/*
 * Collects SDL and injected input in a fixed buffer and turns it into per-frame state. HandleEvent
 * translates pointer events to viewport coordinates and passes them to Queue; the pointer and key
 * Inject calls enter at the same point, with positions taken as they are. PollInput then takes
 * events in order and sets the flags and positions for one frame. Typed text goes through
 * pendingText_ instead, and pause changes reach Runtime at once without waiting for a poll.
 */
#include "engine/input/Input.h"

#include <SDL.h>

#include "engine/core/Runtime.h"

namespace engine {

Input& Input::Instance() {
    static Input input;
    return input;
}

void Input::SetWindow(int width, int height) {
    windowW_ = width > 0 ? width : 1;
    windowH_ = height > 0 ? height : 1;
}

void Input::SetViewport(int x, int y, int width, int height) {
    viewX_ = x, viewY_ = y;
    viewW_ = width > 0 ? width : 1;
    viewH_ = height > 0 ? height : 1;
}

// Window y grows downwards, while the result's y grows upwards from the viewport's bottom edge.
// With a viewport at (100, 50) and 600 high, the window point (150, 250) becomes (50, 400). Points
// outside the viewport are not clamped and may be negative.
Vec2 Input::FromWindow(float wx, float wy) const {
    return {wx - static_cast<float>(viewX_), static_cast<float>(viewY_ + viewH_) - wy};
}

void Input::Queue(const Pending& p) {
    // A mouse gliding over the window sends a stream of moves: only where it ends up matters, and it must
    // not push presses out of the buffer.
    if (p.type == Pending::Type::Hover && pendingCount_ > 0 &&
        pending_[pendingCount_ - 1].type == Pending::Type::Hover) {
        pending_[pendingCount_ - 1].position = p.position;
        return;
    }
    // A burst larger than the buffer keeps its last events: the newest position and any release matter most.
    if (pendingCount_ == kMaxPending) {
        for (int i = 1; i < kMaxPending; ++i) pending_[i - 1] = pending_[i];
        --pendingCount_;
    }
    pending_[pendingCount_++] = p;
}

void Input::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_RIGHT) {
                Queue({Pending::Type::SecondaryDown,
                       FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)),
                       {}});
                break;
            }
            // SDL can also report touches as mouse events; those are skipped because the finger
            // events already cover them. A mouse press is refused while a finger is down, and the
            // reverse, so the two do not mix.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || fingerActive_)
                break;
            mouseActive_ = true;
            Queue({Pending::Type::Down,
                   FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)),
                   {}});
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            // Without a left press, motion is a Hover, which moves mouse_ and leaves position_
            // alone.
            if (!mouseActive_) {
                Queue({Pending::Type::Hover,
                       FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)),
                       {}});
                break;
            }
            Queue({Pending::Type::Move,
                   FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)),
                   {}});
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_RIGHT) {
                Queue({Pending::Type::SecondaryUp,
                       FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)),
                       {}});
                break;
            }
            // A release counts when its press did: a button pressed while a finger was down is
            // ignored at both ends.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseActive_)
                break;
            mouseActive_ = false;
            Queue({Pending::Type::Up,
                   FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)),
                   {}});
            break;
        case SDL_FINGERDOWN:
            if (fingerActive_ || mouseActive_) break;  // only the first touch counts
            fingerActive_ = true;
            fingerId_ = e.tfinger.fingerId;
            // Finger coordinates are fractions of the window, so 0.5 on a width of 1280 is 640.
            Queue({Pending::Type::Down, FromWindow(e.tfinger.x * windowW_, e.tfinger.y * windowH_), {}});
            break;
        case SDL_FINGERMOTION:
            if (!fingerActive_ || e.tfinger.fingerId != fingerId_) break;
            Queue({Pending::Type::Move, FromWindow(e.tfinger.x * windowW_, e.tfinger.y * windowH_), {}});
            break;
        case SDL_FINGERUP:
            if (!fingerActive_ || e.tfinger.fingerId != fingerId_) break;
            fingerActive_ = false;
            Queue({Pending::Type::Up, FromWindow(e.tfinger.x * windowW_, e.tfinger.y * windowH_), {}});
            break;
        case SDL_TEXTINPUT:
            InjectText(e.text.text);
            break;
        case SDL_KEYDOWN: {
            if (textActive_) {
                // Editing keys repeat while held, as in any text box.
                if (e.key.keysym.scancode == SDL_SCANCODE_BACKSPACE) pendingText_ += '\b';
                if (!e.key.repeat && (e.key.keysym.scancode == SDL_SCANCODE_RETURN ||
                                      e.key.keysym.scancode == SDL_SCANCODE_KP_ENTER))
                    pendingText_ += '\n';
            }
            // Repeats are dropped after the text part, since a held backspace must keep deleting
            // while the keys below fire once per press.
            if (e.key.repeat) break;
            // Key::Count stands for no key and is not queued below, because PollInput uses the key
            // as an index.
            Key k = Key::Count;
            switch (e.key.keysym.scancode) {
                case SDL_SCANCODE_ESCAPE:
                case SDL_SCANCODE_AC_BACK:
                    k = Key::Back;
                    break;
                case SDL_SCANCODE_C:
                    if (!textActive_) k = Key::C;  // typing a 'c' into a field
                    break;
                case SDL_SCANCODE_LEFT:
                    k = Key::Left;
                    break;
                case SDL_SCANCODE_RIGHT:
                    k = Key::Right;
                    break;
                case SDL_SCANCODE_UP:
                    k = Key::Up;
                    break;
                case SDL_SCANCODE_DOWN:
                    k = Key::Down;
                    break;
                case SDL_SCANCODE_R:
                    if (!textActive_) k = Key::R;
                    break;
                default:
                    break;
            }
            if (k != Key::Count) Queue({Pending::Type::Key, {}, k});
            break;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                // One change can arrive as several events, such as a minimise and a focus loss;
                // the check lets the first one through.
                if (!Runtime::applicationPaused()) Runtime::SetApplicationPaused(true);
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                       e.window.event == SDL_WINDOWEVENT_RESTORED) {
                if (Runtime::applicationPaused()) Runtime::SetApplicationPaused(false);
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            if (!Runtime::applicationPaused()) Runtime::SetApplicationPaused(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            if (Runtime::applicationPaused()) Runtime::SetApplicationPaused(false);
            break;
        default:
            break;
    }
}

// Leaves mouseActive_ and fingerActive_ alone, so an injected press does not make HandleEvent
// refuse real ones.
void Input::InjectPointerDown(Vec2 p) {
    Queue({Pending::Type::Down, p, {}});
}
void Input::InjectPointerMove(Vec2 p) {
    Queue({Pending::Type::Move, p, {}});
}
void Input::InjectPointerUp(Vec2 p) {
    Queue({Pending::Type::Up, p, {}});
}
void Input::InjectKey(Key k) {
    Queue({Pending::Type::Key, {}, k});
}

void Input::InjectMouseMove(Vec2 p) {
    Queue({Pending::Type::Hover, p, {}});
}
void Input::InjectSecondary(bool down, Vec2 p) {
    Queue({down ? Pending::Type::SecondaryDown : Pending::Type::SecondaryUp, p, {}});
}

// Serves SDL text as well; what arrives while no text input is active is dropped.
void Input::InjectText(std::string_view text) {
    if (textActive_) pendingText_ += text;
}

void Input::SetTextInputActive(bool active) {
    if (textActive_ == active) return;
    textActive_ = active;
    // Unread text must not turn up when input is next activated. The current frame's text_ stays
    // until the next poll.
    if (!active) pendingText_.clear();
    // Without SDL video, the flag alone changes and injected text still works.
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        if (active)
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
    }
}

// A finger or button still held is forgotten, so its later release is ignored. The last pointer
// positions are kept.
void Input::Clear() {
    pendingCount_ = 0;
    text_.clear();
    pendingText_.clear();
    textActive_ = false;
    for (bool& k : keyDown_) k = false;
    pointerDown_ = pointerUp_ = held_ = moved_ = false;
    secondaryHeld_ = false;
    fingerActive_ = mouseActive_ = false;
}

void Input::PollInput() {
    text_ = std::move(pendingText_);
    // A moved-from string has unspecified contents, so it is emptied explicitly.
    pendingText_.clear();
    for (bool& k : keyDown_) k = false;
    pointerDown_ = pointerUp_ = moved_ = false;
    // One down and one up per frame at most: a tap within a single frame still shows both edges, and a
    // second press in the same frame waits for the next.
    int consumed = 0;
    // Here continue counts an event as used, while break leaves it and what follows for the next
    // frame, so order is kept. Down, Up, Down, Up takes two polls: the first stops at the second
    // Down.
    for (; consumed < pendingCount_; ++consumed) {
        const Pending& p = pending_[consumed];
        if (p.type == Pending::Type::Key) {
            keyDown_[static_cast<int>(p.key)] = true;
        } else if (p.type == Pending::Type::Hover) {
            mouse_ = p.position;
        } else if (p.type == Pending::Type::SecondaryDown || p.type == Pending::Type::SecondaryUp) {
            // This is a state without edges: a press and release within one frame leave it false.
            secondaryHeld_ = p.type == Pending::Type::SecondaryDown;
            mouse_ = p.position;
        } else if (p.type == Pending::Type::Down) {
            // An earlier Up stops a Down too, so a release and the next press fall in separate
            // frames.
            if (pointerDown_ || pointerUp_) break;
            pointerDown_ = held_ = true;
            position_ = mouse_ = p.position;
        } else if (p.type == Pending::Type::Move) {
            if (!held_ || pointerUp_) continue;
            // Stays true once set, even if the pointer returns to where it began; a move to the
            // same point does not count.
            moved_ = moved_ || !(p.position == position_);
            position_ = mouse_ = p.position;
        } else if (p.type == Pending::Type::Up) {
            // There is no press to end, for example because its Down was pushed out of the full
            // buffer.
            if (!held_) continue;
            held_ = false;
            pointerUp_ = true;
            position_ = mouse_ = p.position;
        }
    }
    // With 5 queued and 3 used, entries 3 and 4 move to 0 and 1 and the count becomes 2.
    for (int i = consumed; i < pendingCount_; ++i) pending_[i - consumed] = pending_[i];
    pendingCount_ -= consumed;
}

}  // namespace engine
