#pragma once

#include <functional>

#include "engine/core/EngineSystem.h"
#include "platform/IAdPresenter.h"

namespace platform {

// A presenter that draws nothing: the full-screen ad closes itself when its countdown has run out on the
// engine's unscaled clock (ads go on while the game is paused). Takes its turn in the frame loop while it
// exists.
class HeadlessAdPresenter : public IAdPresenter, public engine::EngineSystem {
  public:
    HeadlessAdPresenter();
    ~HeadlessAdPresenter() override;
    HeadlessAdPresenter(const HeadlessAdPresenter&) = delete;
    HeadlessAdPresenter& operator=(const HeadlessAdPresenter&) = delete;

    // A second full-screen ad closes the first, unrewarded.
    void ShowFullScreen(AdKind kind, float seconds, std::function<void(bool rewarded)> closed) override;
    void ShowBanner(AdBannerPosition position) override;
    void HideBanner() override;

    // The player's close button; before the countdown has run out the ad earns nothing.
    void Close();

    bool IsShowing() const { return static_cast<bool>(closed_); }
    AdKind ShowingKind() const { return kind_; }
    float RemainingSeconds() const { return remaining_; }
    bool IsBannerShown() const { return bannerShown_; }
    AdBannerPosition BannerPosition() const { return bannerPosition_; }

    void AfterUpdate() override;

  protected:
    // Where a presenter that draws follows the ad: it went up; its countdown ran out (here the ad then closes
    // itself, rewarded); it went down, just before its handler runs (which may show the next one).
    virtual void Shown() {}
    virtual void CountdownEnded() { Finish(true); }
    virtual void Hidden() {}
    void Finish(bool rewarded);

  private:
    AdKind kind_ = AdKind::Interstitial;
    float remaining_ = 0;
    bool countdownOver_ = false;
    std::function<void(bool)> closed_;
    bool bannerShown_ = false;
    AdBannerPosition bannerPosition_ = AdBannerPosition::BottomCenter;
};

}  // namespace platform
