#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// The outside services' settings, read at start-up from a JSON file (the asset "Config/Services" ships with
// placeholder values). Every member is optional; a missing or mistyped one keeps its default and a bad one
// is logged. The keys and ad unit ids belong to the maker's accounts: they live only in the file.
struct ServiceSettings {
    enum class AdsMode { Off, Simulated };

    struct Backend {
        int dependencyStatus = 0;           // what the local dependency check reports; 0 = available
        std::string remoteConfigFile;       // overrides; relative to the data folder; "" = remote_config.json
        double startupTimeoutSeconds = 10;  // the start-up's wait for the backend; 0 = no limit
    };
    struct Ads {
        AdsMode mode = AdsMode::Off;  // off: as with removed ads; simulated: placeholder ads
        std::string sdkKey;
        std::string adUnitId_Interstitial;
        std::string adUnitId_Reward;
        std::string adUnitId_Banner;
        float rewardedSeconds = 5;  // countdown of a simulated ad
        float interstitialSeconds = 5;
    };
    struct Attribution {
        std::string devKey;
        std::string appId;
    };
    struct Analytics {
        std::string logFile;  // relative to the data folder; "" = analytics.jsonl
    };

    Backend backend;
    Ads ads;
    Attribution attribution;
    Analytics analytics;

    static ServiceSettings Parse(std::string_view json);
    // A file that is missing or unreadable gives the defaults, with a log.
    static ServiceSettings LoadFile(const std::filesystem::path& file);
    // The shipped settings, read through the resource store like every other asset.
    static ServiceSettings LoadShipped();
    static std::filesystem::path ShippedFile();
};
