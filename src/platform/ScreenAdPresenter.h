#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "platform/HeadlessAdPresenter.h"
#include "platform/ScreenOverlay.h"

namespace platform {

// Draws the simulated ads in the game's window, on an overlay above everything that lives through scene
// loads. The full-screen ad is a backdrop that takes every tap, its kind, the whole seconds left on the
// unscaled clock and a close button; it closes only through that button. A rewarded ad can be closed at
// once but earns its reward only when closed after its countdown; an interstitial's close button appears
// when its countdown has run out. The banner is an "Ad" strip at the top or bottom centre that takes only
// the taps on itself.
class ScreenAdPresenter : public HeadlessAdPresenter {
  public:
    ScreenAdPresenter();

    void ShowBanner(AdBannerPosition position) override;
    void HideBanner() override;
    void AfterUpdate() override;

    // The drawn parts, null until first shown: the full-screen ad, its close button and countdown, the
    // banner.
    engine::GameObject* FullScreenObject() const { return fullScreen_.Get(); }
    engine::GameObject* CloseButtonObject() const { return close_.Get(); }
    engine::Text* CountdownText() const { return countdown_.Get(); }
    engine::GameObject* BannerObject() const { return banner_.Get(); }

  protected:
    void Shown() override { Sync(); }
    void CountdownEnded() override { Sync(); }
    void Hidden() override { Sync(); }

  private:
    // Brings the overlay in line with what is showing, building it when it is missing.
    void Sync();
    void Build(engine::GameObject* root);

    ScreenOverlay overlay_;
    engine::Ref<engine::GameObject> fullScreen_;
    engine::Ref<engine::GameObject> close_;
    engine::Ref<engine::Text> title_;
    engine::Ref<engine::Text> countdown_;
    engine::Ref<engine::GameObject> banner_;
};

}  // namespace platform
