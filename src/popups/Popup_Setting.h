#pragma once

#include <string>

#include "core/PopupBase.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

// The player's settings: the cloud user id (copied to the clipboard on request), the music and effects
// switches, the language panel, the cloud save and load confirmations and the policy pages. A language
// picked in the panel is applied when the panel closes: the table is reloaded, stored in "LangCode", and
// every localized label under the lobby and the popup canvas, hidden ones included, is written again.
// The first close closes the panel, the second the popup.
class Popup_Setting : public PopupBase {
  public:
    engine::Ref<engine::GameObject> objLang;
    engine::Ref<engine::Text> lbUserId;
    engine::Ref<engine::Image> spBGM;
    engine::Ref<engine::Image> spSFX;
    engine::Ref<engine::GameObject> trSelect;  // the marker object; moved through its transform
    engine::Ref<engine::Button> btnEN;
    engine::Ref<engine::Button> btnKO;
    std::string selectLangCode;

    // The marker sits this far above the chosen language's button.
    static constexpr float kSelectRaise = 70.0f;

    void ShowPopup_Setting();
    void RedrawSounds();
    void OnClick_CopyID();
    void OnClick_BGM();
    void OnClick_SFX();
    void OnClick_Save();
    void OnClick_Load();
    void OnClick_Service(const std::string& key);
    void OnClick_Lang(const std::string& key);
    void RedrawSelectLang(const std::string& langCode);
    void hidePopup() override;

    void Serialize(engine::Archive& ar) override;

  private:
    void ApplyLanguage();
};
