#pragma once

#include <memory>

#include "platform/AdNetwork.h"
#include "platform/IAdPresenter.h"

namespace platform {

// An ad network that always fills: the SDK starts at once, every load succeeds, and a shown ad is the
// presenter's placeholder with a countdown. A rewarded ad closed after its countdown earns the reward (the
// reward event, then the hidden event); one closed early is only hidden.
class SimulatedAdNetwork : public AdNetwork {
  public:
    // The presenter must outlive the network.
    SimulatedAdNetwork(IAdPresenter& presenter, float rewardedSeconds, float interstitialSeconds);

    void Initialize(const std::string& sdkKey, std::function<void()> initialized) override;
    void SetListener(AdListener* listener) override { listener_ = listener; }
    void Load(AdKind kind, const std::string& adUnitId) override;
    bool IsReady(AdKind kind, const std::string& adUnitId) const override;
    void Show(AdKind kind, const std::string& adUnitId) override;
    void CreateBanner(const std::string& adUnitId, AdBannerPosition position) override;
    void ShowBanner(const std::string& adUnitId, AdBannerPosition position) override;
    void HideBanner(const std::string& adUnitId) override;
    void DestroyBanner(const std::string& adUnitId) override;

  private:
    void Closed(AdKind kind, bool rewarded);

    IAdPresenter& presenter_;
    float seconds_[2];
    AdListener* listener_ = nullptr;
    bool initialized_ = false;
    bool ready_[2] = {false, false};
    bool bannerCreated_ = false;
    // The presenter may close an ad after this network is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace platform
