#pragma once

namespace platform {

// The ad network's events, as the mediation SDK raises them. Raised on the main thread by the stand-ins.
class AdListener {
  public:
    virtual ~AdListener() = default;

    virtual void OnInterstitialLoadedEvent() {}
    virtual void OnInterstitialLoadFailedEvent(int /*errorCode*/) {}
    virtual void OnInterstitialDisplayedEvent() {}
    virtual void OnInterstitialAdFailedToDisplayEvent(int /*errorCode*/) {}
    virtual void OnInterstitialClickedEvent() {}
    virtual void OnInterstitialHiddenEvent() {}

    virtual void OnRewardedAdLoadedEvent() {}
    virtual void OnRewardedAdLoadFailedEvent(int /*errorCode*/) {}
    virtual void OnRewardedAdDisplayedEvent() {}
    virtual void OnRewardedAdFailedToDisplayEvent(int /*errorCode*/) {}
    virtual void OnRewardedAdClickedEvent() {}
    virtual void OnRewardedAdHiddenEvent() {}
    virtual void OnRewardedAdReceivedRewardEvent() {}
    virtual void OnRewardedAdRevenuePaidEvent() {}
};

}  // namespace platform
