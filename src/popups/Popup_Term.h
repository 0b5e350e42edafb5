#pragma once

#include <functional>
#include <string>

#include "core/PopupBase.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}

// The consent to the terms of service and the privacy policy, shown once before the first game. Both boxes
// start ticked; accepting with both ticked stores "TERM" = 99 and lets the start-up go on.
class Popup_Term : public PopupBase {
  public:
    engine::Ref<engine::Button> btn_Term;
    engine::Ref<engine::Button> btn_Privacy;
    bool isTerm = true;
    bool isPrivacy = true;
    std::function<void()> yesCB;

    void ShowPopup_Term(std::function<void()> cb);
    void RedrawCheck();
    void OnClick_Check(const std::string& key);
    void OnClick_Yes();
    void OnClick_No();

    void Awake() override { SetDontBackButton(true); }
    void Serialize(engine::Archive& ar) override;
};
