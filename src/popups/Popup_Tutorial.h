#pragma once

#include "core/PopupBase.h"
#include "engine/core/Ref.h"
#include "engine/core/Math.h"

namespace engine {
class Button;
class GameObject;
class Image;
}  // namespace engine

// One step of the guided tutorial: a dark overlay with a lit hole over one control and a pointing hand.
// A tap in the hole presses that control for the player and moves on to the next step (a new popup);
// taps elsewhere and the back key do nothing. A step whose control is missing closes and ends the chain.
// The hole takes only the first tap of a step, and the step's pause dies with the popup.
class Popup_Tutorial : public PopupBase {
  public:
    enum class E_TUTORIAL : int {
        CLICK_MENU_SHOP = 0,
        CLICK_SHOP_BOX_1 = 1,
        CLICK_MENU_INVEN = 2,
        CLICK_INVEN_ITEM = 3,
        CLICK_POPUP_EQUIP = 4,
        CLICK_MENU_SKILL = 5,
        CLICK_SKILL = 6,
        CLICK_BOOST = 7,
        CLICK_POPUP_BOOST = 8,
    };

    static constexpr float kLongPause = 0.5f;
    static constexpr float kShortPause = 0.3f;

    // Parent of the hole, moved onto the target.
    engine::Ref<engine::GameObject> parentMask;
    // The hole: its size is the lit area, and its button takes the tap.
    engine::Ref<engine::GameObject> rectMask;
    // The pointing hand; its parent turns per step.
    engine::Ref<engine::Image> spHand;
    E_TUTORIAL tutoType = E_TUTORIAL::CLICK_MENU_SHOP;

    // Places the hole on the step's control, or closes when the control is missing.
    void ShowPopup_Tutorial(E_TUTORIAL type);
    // A tap in the hole.
    void OnClick_FocusTouch();
    // A tap outside the hole: swallowed.
    void OnClick_Touch();

    // The hole takes taps (off after the first tap of a step).
    bool IsFocusLive() const;

    void Serialize(engine::Archive& ar) override;

  private:
    void Place(const engine::Vec3& worldPos, float width, float height);
    void SetHoleSize(float width, float height);
    // Mirrors the hand to the other side of the hole when it would stick out past a side of the screen.
    void KeepHandOnScreen();
    void SetFocusLive(bool live);
    engine::Button* HoleButton() const;
    // Closes this step after `seconds` and opens `next`; the timer is tied to this popup.
    void NextAfter(float seconds, E_TUTORIAL next);
};
