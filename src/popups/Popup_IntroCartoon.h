#pragma once

#include <array>
#include <vector>

#include "core/PopupBase.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

// The intro comic of the first start: three pages whose panels fade in one per tap. The end button shows
// from the first panel of the last page; it stores "IntroCartoon" so the comic never returns. The back key
// never closes it. A page without panels is passed over.
class Popup_IntroCartoon : public PopupBase {
  public:
    engine::Ref<engine::GameObject> objPage1, objPage2, objPage3;
    engine::Ref<engine::GameObject> objTouchEnd;
    std::vector<engine::Ref<engine::Image>> list_pageImg_1, list_pageImg_2, list_pageImg_3;
    int page = 1;
    int pageOrder = 0;
    bool isAni = false;

    static constexpr int kPages = 3;
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kLastPageSeconds = 1.0f;
    static constexpr int kSeen = 99;

    void ShowPopup_IntroCartoon();
    void NextAni();
    void EndFadeAni();
    void OnClick_Touch();
    void OnClick_End();

    // The panels of page 1..3 (empty for any other page).
    const std::vector<engine::Ref<engine::Image>>& Panels(int p) const;

    void Serialize(engine::Archive& ar) override;

  private:
    std::array<engine::GameObject*, kPages> Pages() const;
};
