#pragma once

#include <string>
#include <vector>

// Identifiers of tweens that must outlive the kill of every running tween when a run starts. The screen
// components' movements keep going on screens that stay open, and the framework's own tweens (the toast,
// the fade, button press feedback) would otherwise freeze half-way: a toast that never slides out, a fade
// that stays black, a button left shrunk.
struct TweenIds {
    static inline const std::string Position = "TweenPosition";
    static inline const std::string Rotate = "TweenRotate";
    static inline const std::string Scale = "TweenScale";
    static inline const std::string Effect = "Effect";
    static inline const std::string Toast = "Popup_Toast";
    static inline const std::string Fade = "Image_Fade";
    static inline const std::string Press = "ButtonScale";

    // The toast, the fade and press feedback: spare these in any kill-all (TweenManager::KillAllExcept).
    static const std::vector<std::string>& Framework() {
        static const std::vector<std::string> ids{Toast, Fade, Press};
        return ids;
    }
    // What the kill at the start of a run spares: the screen components, the flying goods icons and the
    // framework's tweens.
    static const std::vector<std::string>& KeepOnRunStart() {
        static const std::vector<std::string> ids{Position, Rotate, Scale, Effect, Toast, Fade, Press};
        return ids;
    }
};
