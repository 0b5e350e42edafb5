#pragma once

#include <filesystem>
#include <functional>

#include "services/ServiceSettings.h"

namespace platform {
class IAdPresenter;
class IReviewPresenter;
}  // namespace platform

#ifdef PEG_DEV_TOOLS
inline constexpr bool kDevelopmentBuild = true;
#else
inline constexpr bool kDevelopmentBuild = false;
#endif

// What the service wrappers start from. The app installs it once, before the game scene starts (the
// wrappers read it in their Init); tests install their own.
struct ServiceSetup {
    ServiceSettings settings;
    std::filesystem::path dataDir;  // the player's data folder: remote overrides and the event log
    // Development builds show no ads and grant every rewarded request at once.
    bool developmentBuild = kDevelopmentBuild;
    // The profile's "ads removed" flag; none reads false.
    std::function<bool()> isRemoveAds;
    // Draw the simulated ads and the review prompt; they must outlive the wrappers. None: nothing is drawn
    // (ads then close themselves after their countdown).
    platform::IAdPresenter* adPresenter = nullptr;
    platform::IReviewPresenter* reviewPresenter = nullptr;

    bool IsRemoveAds() const { return isRemoveAds && isRemoveAds(); }
    std::filesystem::path RemoteConfigFile() const;
    std::filesystem::path EventLogFile() const;

    static void Install(ServiceSetup setup);
    static const ServiceSetup& Current();
};
