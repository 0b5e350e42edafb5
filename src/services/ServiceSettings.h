#pragma once

#include <cstdint>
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
    struct Cloud {
        std::string serverAddress;            // "host:port" of the cloud server; "" = a local document file
        std::string documentFile;             // that file, relative to the data folder; "" = cloud.db
        double deadlineSeconds = 15;          // each cloud request's answer comes within this; more than 0
        int64_t maxDocumentBytes = 1 << 20;   // larger saved data is refused, both ways
        std::string editorUserId = "editor";  // development builds' built-in user id
    };

    Backend backend;
    Ads ads;
    Attribution attribution;
    Analytics analytics;
    Cloud cloud;

    static ServiceSettings Parse(std::string_view json);
    // A file that is missing or unreadable gives the defaults, with a log.
    static ServiceSettings LoadFile(const std::filesystem::path& file);
    // The shipped settings, read through the resource store like every other asset.
    static ServiceSettings LoadShipped();
    static std::filesystem::path ShippedFile();
};
