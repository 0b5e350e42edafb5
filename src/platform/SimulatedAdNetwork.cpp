/*
 * Turns ad requests into listener events and hands the display itself to a presenter. After
 * Initialize, Load marks a kind as ready, Show consumes that and starts the presenter's countdown,
 * and the presenter's close callback returns through Closed to send the final events. Loads and
 * shows need a listener and are ignored without one. Banner calls reach the presenter only for a
 * banner created after initialization.
 */
#include "platform/SimulatedAdNetwork.h"

#include "platform/AdListener.h"

namespace platform {
namespace {

constexpr int kErrorNotInitialized = -1;
constexpr int kErrorNotReady = -24;

int Index(AdKind kind) {
    return kind == AdKind::Rewarded ? 1 : 0;
}

}  // namespace

SimulatedAdNetwork::SimulatedAdNetwork(IAdPresenter& presenter, float rewardedSeconds,
                                       float interstitialSeconds)
    : presenter_(presenter), seconds_{interstitialSeconds, rewardedSeconds} {}

void SimulatedAdNetwork::Initialize(const std::string&, std::function<void()> initialized) {
    // Set first, so the callback may load ads straight away.
    initialized_ = true;
    if (initialized) initialized();
}

void SimulatedAdNetwork::Load(AdKind kind, const std::string&) {
    if (!listener_) return;
    if (!initialized_) {
        if (kind == AdKind::Rewarded)
            listener_->OnRewardedAdLoadFailedEvent(kErrorNotInitialized);
        else
            listener_->OnInterstitialLoadFailedEvent(kErrorNotInitialized);
        return;
    }
    // Marked ready before the event, so a handler that calls Show from it finds the ad.
    ready_[Index(kind)] = true;
    if (kind == AdKind::Rewarded)
        listener_->OnRewardedAdLoadedEvent();
    else
        listener_->OnInterstitialLoadedEvent();
}

bool SimulatedAdNetwork::IsReady(AdKind kind, const std::string&) const {
    return ready_[Index(kind)];
}

void SimulatedAdNetwork::Show(AdKind kind, const std::string&) {
    if (!listener_) return;
    bool rewarded = kind == AdKind::Rewarded;
    if (!ready_[Index(kind)]) {
        if (rewarded)
            listener_->OnRewardedAdFailedToDisplayEvent(kErrorNotReady);
        else
            listener_->OnInterstitialAdFailedToDisplayEvent(kErrorNotReady);
        return;
    }
    // Each load pays for one show; a second Show without a new Load reports a display failure.
    ready_[Index(kind)] = false;
    // Sent before the presenter is called, so "displayed" precedes "hidden" even if the presenter
    // closes the ad inside ShowFullScreen.
    if (rewarded)
        listener_->OnRewardedAdDisplayedEvent();
    else
        listener_->OnInterstitialDisplayedEvent();
    // The weak pointer expires when the network is destroyed, and the callback checks it before
    // touching `this`.
    std::weak_ptr<bool> alive = alive_;
    presenter_.ShowFullScreen(kind, seconds_[Index(kind)], [this, alive, kind](bool earned) {
        if (!alive.expired()) Closed(kind, earned);
    });
}

void SimulatedAdNetwork::Closed(AdKind kind, bool rewarded) {
    // The listener is read at closing time: one replaced while the ad was up gets the closing
    // events, and a cleared one gets none.
    if (!listener_) return;
    if (kind == AdKind::Rewarded) {
        if (rewarded) listener_->OnRewardedAdReceivedRewardEvent();
        listener_->OnRewardedAdHiddenEvent();
    } else {
        listener_->OnInterstitialHiddenEvent();
    }
}

void SimulatedAdNetwork::CreateBanner(const std::string&, AdBannerPosition) {
    bannerCreated_ = initialized_;
}

void SimulatedAdNetwork::ShowBanner(const std::string&, AdBannerPosition position) {
    if (bannerCreated_) presenter_.ShowBanner(position);
}

void SimulatedAdNetwork::HideBanner(const std::string&) {
    if (bannerCreated_) presenter_.HideBanner();
}

void SimulatedAdNetwork::DestroyBanner(const std::string& adUnitId) {
    // Hiding must come before the flag is cleared, because HideBanner ignores a banner that does
    // not exist.
    HideBanner(adUnitId);
    bannerCreated_ = false;
}

}  // namespace platform
