#pragma once

#include <string>

#include "core/PopupBase.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// Announces a lobby tab as it opens: the grey icon under a padlock that shakes, opens and fades; a tap
// flies the icon into its tab and redraws the tab bar. The shop is followed by the skill tab in the same
// popup; after the skill tab and the equipment tab the guided tutorial starts. Queued, back key locked;
// taps during the animations are ignored. Writes nothing to the profile.
class Popup_Unlock : public PopupBase {
  public:
    enum class E_UNLOCK : int { SHOP = 0, SKILL = 1, EQUIP = 2 };

    static constexpr float kPoseSeconds = 0.05f;
    static constexpr int kShakeTurns = 7;
    static constexpr float kFadeSeconds = 1.0f;
    static constexpr float kFadeWait = 0.7f;
    static constexpr float kFlySeconds = 0.7f;
    static constexpr float kFlyWait = 0.8f;

    engine::Ref<engine::Image> spBG;
    engine::Ref<engine::Image> spIcon;
    engine::Ref<engine::Image> spLock;
    engine::Ref<engine::Text> lbDesc;
    engine::Ref<engine::Text> lbTap;
    int unlockNum = 0;
    bool isAni = true;
    E_UNLOCK unlockType = E_UNLOCK::SHOP;

    // Shows the feature and starts the lock animation.
    void ShowPopup_Unlock(E_UNLOCK type);
    // A tap anywhere: the flight to the tab, once the lock animation is over.
    void OnClick_Close();

    // The icon sprite, text key and tab of each feature.
    static const char* IconSprite(E_UNLOCK type);
    static const char* TextKey(E_UNLOCK type);
    static int MenuIndex(E_UNLOCK type);

    void Serialize(engine::Archive& ar) override;

  private:
    void SetFeature(E_UNLOCK type);
    engine::Routine StartLockAni();
    engine::Routine StartFlyAni();
    engine::RoutineHandle ani_;
};
