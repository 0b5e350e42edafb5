#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "platform/AdListener.h"
#include "platform/AdNetwork.h"
#include "services/Result.h"

namespace platform {
class HeadlessAdPresenter;
}

// The game's one access point to ads: rewarded ads answered through a callback, interstitials after a run,
// and the battle banner. Ads are off in development builds, for a profile with ads removed, and on desktop
// unless the settings ask for simulated ads: then there is no interstitial and no banner, and every
// rewarded request answers Success at once.
//
// Every rewarded request is answered exactly once, on the main thread: Success when the ad granted its
// reward, Failed when no ad was ready, the ad failed to show, or it was closed without a reward (answered at
// the next frame, so a reward that arrives just after the close still counts). A request made while
// another is on screen is answered Failed at once and the first keeps its ad.
//
// Failed loads are retried after 2, 4, 8, 16, 32 and then 64 seconds of real time (they go on while the
// game is paused); a loaded ad resets the delay.
class Orvel_Ads : public engine::Component, public platform::AdListener {
  public:
    using Callback = std::function<void(Result)>;

    // Creates the persistent "AdsManager" object and starts the ad network chosen by the settings
    // (ServiceSetup::Current()). Once per process.
    static void InitAds();
    // InitAds with a given network; none means ads are off (tests).
    static void InitAdsWith(std::unique_ptr<platform::AdNetwork> network);
    static Orvel_Ads* Instance() { return instance; }

    void ShowRewardedAd(Callback callback);
    void ShowInterstitial();
    void ShowBanner(platform::AdBannerPosition position);
    void HideBanner(bool destroy);
    bool IsBanner() const { return isBanner; }
    void LoadInterstitial();
    void LoadRewardedAd();

    std::string sdkKey;
    std::string adUnitId_Interstitial;
    std::string adUnitId_Reward;
    std::string adUnitId_Banner;
    int retryAttempt_Interstitial = 0;
    int retryAttempt_Reward = 0;
    bool isBanner = false;

    void OnInterstitialLoadedEvent() override;
    void OnInterstitialLoadFailedEvent(int errorCode) override;
    void OnInterstitialAdFailedToDisplayEvent(int errorCode) override;
    void OnInterstitialHiddenEvent() override;
    void OnRewardedAdLoadedEvent() override;
    void OnRewardedAdLoadFailedEvent(int errorCode) override;
    void OnRewardedAdDisplayedEvent() override;
    void OnRewardedAdFailedToDisplayEvent(int errorCode) override;
    void OnRewardedAdClickedEvent() override;
    void OnRewardedAdHiddenEvent() override;
    void OnRewardedAdReceivedRewardEvent() override;

    void Update() override;
    void OnDestroy() override;

  private:
    static void Create(std::unique_ptr<platform::AdNetwork> network,
                       std::unique_ptr<platform::HeadlessAdPresenter> headless);
    void OnSdkInitialized();
    bool AdsSwitchedOff() const;
    void Answer(uint64_t request, Result result);
    void AnswerClosedWithoutReward(uint64_t request);

    static inline Orvel_Ads* instance = nullptr;

    // Declared before the network, which draws through it.
    std::unique_ptr<platform::HeadlessAdPresenter> headless_;
    std::unique_ptr<platform::AdNetwork> network_;
    bool sdkReady_ = false;

    Callback cb;  // the pending rewarded request
    uint64_t cbRequest_ = 0;
    uint64_t lastRequest_ = 0;

    // Delayed loads, on the engine's unscaled clock; below 0 when none is due.
    double interstitialLoadAt_ = -1;
    double rewardLoadAt_ = -1;
};
