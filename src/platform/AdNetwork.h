#pragma once

#include <functional>
#include <string>

namespace platform {

class AdListener;

enum class AdKind { Interstitial, Rewarded };
enum class AdBannerPosition { TopCenter, BottomCenter };

// The ad-mediation SDK as the ad wrapper sees it. One ad of each kind is loaded at a time; showing it uses it
// up. Results come back as AdListener events, possibly before the call that caused them returns.
class AdNetwork {
  public:
    virtual ~AdNetwork() = default;

    // Starts the SDK; `initialized` runs once it is ready to load.
    virtual void Initialize(const std::string& sdkKey, std::function<void()> initialized) = 0;
    virtual void SetListener(AdListener* listener) = 0;

    virtual void Load(AdKind kind, const std::string& adUnitId) = 0;
    virtual bool IsReady(AdKind kind, const std::string& adUnitId) const = 0;
    virtual void Show(AdKind kind, const std::string& adUnitId) = 0;

    // A banner is created hidden; showing moves it to the position.
    virtual void CreateBanner(const std::string& adUnitId, AdBannerPosition position) = 0;
    virtual void ShowBanner(const std::string& adUnitId, AdBannerPosition position) = 0;
    virtual void HideBanner(const std::string& adUnitId) = 0;
    virtual void DestroyBanner(const std::string& adUnitId) = 0;
};

}  // namespace platform
