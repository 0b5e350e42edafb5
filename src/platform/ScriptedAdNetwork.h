#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/AdNetwork.h"

namespace platform {

// An ad network steered by a test: when the SDK finishes starting, how each load ends, display failures,
// and when the ad on screen sends its reward and its hidden event (in either order, or no reward at all).
// Loads and display failures are answered inside the call. Records what it was asked to do, with the
// engine's unscaled time of every load.
class ScriptedAdNetwork : public AdNetwork {
  public:
    explicit ScriptedAdNetwork(bool initializeAtOnce = true) : initializeAtOnce_(initializeAtOnce) {}

    void Initialize(const std::string& sdkKey, std::function<void()> initialized) override;
    void SetListener(AdListener* listener) override { listener_ = listener; }
    void Load(AdKind kind, const std::string& adUnitId) override;
    bool IsReady(AdKind kind, const std::string& adUnitId) const override;
    void Show(AdKind kind, const std::string& adUnitId) override;
    void CreateBanner(const std::string& adUnitId, AdBannerPosition position) override;
    void ShowBanner(const std::string& adUnitId, AdBannerPosition position) override;
    void HideBanner(const std::string& adUnitId) override;
    void DestroyBanner(const std::string& adUnitId) override;

    // Script.
    void FinishInit();
    // How the next loads of a kind end, in order (true = filled); loads past the script fill.
    void ScriptLoads(AdKind kind, std::vector<bool> filled);
    void FailNextDisplay(AdKind kind);
    // The reward event of the last rewarded ad displayed, if it has not sent one; also after its close.
    void GrantReward();
    // The hidden event of the ad on screen.
    void Close();

    // Record.
    const std::string& sdkKey() const { return sdkKey_; }
    const std::vector<double>& LoadTimes(AdKind kind) const { return loadTimes_[Index(kind)]; }
    const std::string& LastAdUnit(AdKind kind) const { return lastUnit_[Index(kind)]; }
    int ShowCount(AdKind kind) const { return shows_[Index(kind)]; }
    bool IsShowing() const { return showing_; }
    bool BannerExists() const { return bannerExists_; }
    bool IsBannerShown() const { return bannerShown_; }
    const std::string& BannerAdUnit() const { return bannerUnit_; }
    AdBannerPosition BannerPosition() const { return bannerPosition_; }

  private:
    static int Index(AdKind kind) { return kind == AdKind::Rewarded ? 1 : 0; }

    bool initializeAtOnce_;
    bool initialized_ = false;
    std::function<void()> initializedCallback_;
    AdListener* listener_ = nullptr;
    std::string sdkKey_;

    std::deque<bool> script_[2];
    bool failNextDisplay_[2] = {false, false};
    bool ready_[2] = {false, false};
    std::vector<double> loadTimes_[2];
    std::string lastUnit_[2];
    int shows_[2] = {0, 0};

    bool showing_ = false;
    AdKind showingKind_ = AdKind::Interstitial;
    bool rewardDue_ = false;

    bool bannerExists_ = false;
    bool bannerShown_ = false;
    std::string bannerUnit_;
    AdBannerPosition bannerPosition_ = AdBannerPosition::BottomCenter;
};

}  // namespace platform
