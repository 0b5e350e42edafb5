#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// The one short message: its background grows in, stays a second and shrinks away, on unscaled time (it
// keeps its pace during pause and at double speed), then the toast hides itself. Not a listed popup.
class Popup_Toast : public engine::Component {
  public:
    static constexpr float kSlideSeconds = 0.15f;
    static constexpr float kShowSeconds = 1.0f;

    // The element that is scaled.
    engine::Ref<engine::Image> spBG;
    engine::Ref<engine::Text> lbText;

    // A toast shown while one is up restarts with the new text and drops the old one's slide-out.
    void ShowPopup_Toast(const std::string& text);
    void EndToast();
    void HideToast();

    void Serialize(engine::Archive& ar) override;
};
