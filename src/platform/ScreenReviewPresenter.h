#pragma once

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "platform/IReviewPresenter.h"
#include "platform/ScreenOverlay.h"

namespace platform {

// The store's rating sheet in the game's window, on an overlay above every game canvas: "Enjoying the
// game?", five stars, "Not now" and "Submit" (which waits for a star). Either button dismisses it and calls
// `done` once; the stars picked go nowhere, as with the real stores. A second prompt while one is up
// dismisses the first.
class ScreenReviewPresenter : public IReviewPresenter {
  public:
    static constexpr int kStars = 5;

    ScreenReviewPresenter();

    void ShowReviewPrompt(std::function<void()> done) override;
    bool IsShowing() const { return static_cast<bool>(done_); }

    // The drawn parts, null until first shown.
    engine::GameObject* SheetObject() const { return sheet_.Get(); }
    engine::Button* StarButton(int index) const { return stars_[index].Get(); }
    engine::Button* NotNowButton() const { return notNow_.Get(); }
    engine::Button* SubmitButton() const { return submit_.Get(); }

  private:
    void Build(engine::GameObject* root);
    void Pick(int stars);
    void Dismiss();

    ScreenOverlay overlay_;
    engine::Ref<engine::GameObject> sheet_;
    engine::Ref<engine::Button> stars_[kStars];
    engine::Ref<engine::Button> notNow_;
    engine::Ref<engine::Button> submit_;
    std::function<void()> done_;
};

}  // namespace platform
