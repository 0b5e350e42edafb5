#pragma once

#include <functional>
#include <string>

#include "core/PopupBase.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
class Button;
}  // namespace engine

// The generic message box with yes and no. Both buttons play the press sound, run their callback, then
// close the notice.
class Popup_Notice : public PopupBase {
  public:
    engine::Ref<engine::Text> lbTitle;
    engine::Ref<engine::Text> lbDesc;
    engine::Ref<engine::Button> btnYes;
    engine::Ref<engine::Button> btnNo;
    std::function<void()> yesCB;
    std::function<void()> noCB;

    // An empty title shows the text of "str_notice".
    void ShowPopup_Notice(const std::string& title, const std::string& desc, std::function<void()> yes,
                          std::function<void()> no);
    void OnClick_Yes();
    void OnClick_No();

    // The back key answers "no" instead of closing the notice silently.
    void SetBackAsNo(bool value) { isBackAsNo = value; }
    bool IsBackAsNo() const { return isBackAsNo; }
    // "No" without the press sound (the back key).
    void AnswerNo();

    void Serialize(engine::Archive& ar) override;

  private:
    void Answer(const std::function<void()>& cb);
    bool isBackAsNo = false;
};
