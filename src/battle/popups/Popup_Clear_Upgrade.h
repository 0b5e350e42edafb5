#pragma once

#include "core/PopupBase.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

// The upgrade offer after a cleared stage: level up one run ball (through the upgrade list) or heal, or
// close. Any choice leads on to the relic offer or the road. The back key cannot close it.
class Popup_Clear_Upgrade : public PopupBase {
  public:
    engine::Ref<engine::Text> lbHp;
    engine::Ref<engine::Button> btnHP;
    engine::Ref<engine::GameObject> lbHPOR;
    engine::Ref<engine::GameObject> lbCloseOR;

    void ShowPopup_Clear_Upgrade();
    void OnClick_Upgrade();
    void OnClick_HP();
    // Continues to the relic offer or the road, then closes; plays no sound.
    void OnClick_Close();

    void Serialize(engine::Archive& ar) override;

  private:
    bool finished_ = false;
};
