#pragma once

#include <functional>

#include "platform/AdNetwork.h"

namespace platform {

// Draws the simulated ads. The full-screen placeholder covers the screen with a countdown of `seconds`
// and a close button; closing calls `closed` once, with true when the countdown had run out (a rewarded ad
// then earns its reward). The banner is a strip at the position.
class IAdPresenter {
  public:
    virtual ~IAdPresenter() = default;
    virtual void ShowFullScreen(AdKind kind, float seconds, std::function<void(bool rewarded)> closed) = 0;
    virtual void ShowBanner(AdBannerPosition position) = 0;
    virtual void HideBanner() = 0;
};

}  // namespace platform
