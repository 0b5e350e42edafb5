/*
 * Checks how the service settings are read and where their files are placed. A bad member is
 * logged once and falls back to its default, so parsing yields usable settings even from text that
 * is not JSON.
 */
#include "services/ServiceSettings.h"

#include <gtest/gtest.h>

#include "platform/SafeLogCapture.h"
#include "services/ServiceSetup.h"

namespace {

TEST(ServiceSettings, TheShippedFileParsesWithAdsOffAndPlaceholderIds) {
    SafeLogCapture log;
    ServiceSettings s = ServiceSettings::LoadFile(ServiceSettings::ShippedFile());
    EXPECT_EQ(log.ErrorCount(), 0);
    EXPECT_EQ(s.ads.mode, ServiceSettings::AdsMode::Off);
    for (const std::string* id : {&s.ads.sdkKey, &s.ads.adUnitId_Interstitial, &s.ads.adUnitId_Reward,
                                  &s.ads.adUnitId_Banner, &s.attribution.devKey, &s.attribution.appId})
        EXPECT_FALSE(id->empty());
    EXPECT_EQ(s.backend.startupTimeoutSeconds, 10);
}

TEST(ServiceSettings, BadMembersKeepTheirDefaults) {
    struct Case {
        const char* json;
        const char* logged;
    };
    // Covers a negative number, a number given as text, a fraction, an unknown mode, wrong types
    // and broken documents. Numeric text is refused here: "10" is logged and the default stays.
    const Case cases[] = {
        {R"({"backend": {"startup_timeout_seconds": -1}})", "backend.startup_timeout_seconds"},
        {R"({"backend": {"startup_timeout_seconds": "10"}})", "backend.startup_timeout_seconds"},
        {R"({"backend": {"dependency_status": 1.5}})", "backend.dependency_status"},
        {R"({"ads": {"mode": "scripted"}})", "ads.mode"},
        {R"({"ads": {"sdk_key": 12}})", "ads.sdk_key"},
        {R"({"ads": []})", "\"ads\""},
        {R"([1])", "not a JSON object"},
        {R"({"ads": )", "not a JSON object"},
    };
    const ServiceSettings defaults;
    for (const Case& c : cases) {
        SafeLogCapture log;
        ServiceSettings s = ServiceSettings::Parse(c.json);
        EXPECT_EQ(log.Errors(c.logged), 1) << c.json;
        // All four values are compared in every case, so an error in one section may not disturb
        // another.
        EXPECT_EQ(s.backend.startupTimeoutSeconds, defaults.backend.startupTimeoutSeconds) << c.json;
        EXPECT_EQ(s.backend.dependencyStatus, 0) << c.json;
        EXPECT_EQ(s.ads.mode, ServiceSettings::AdsMode::Off) << c.json;
        EXPECT_EQ(s.ads.sdkKey, "") << c.json;
    }
}

TEST(ServiceSettings, FilesLiveInTheDataFolderUnlessGivenAbsolutely) {
    ServiceSetup setup;
    setup.dataDir = "/data/peg";
    EXPECT_EQ(setup.RemoteConfigFile(), "/data/peg/remote_config.json");
    EXPECT_EQ(setup.EventLogFile(), "/data/peg/analytics.jsonl");
    // A relative path is placed under the data folder with its subfolder kept; an absolute one is
    // used as it stands.
    setup.settings.backend.remoteConfigFile = "tuning/overrides.json";
    setup.settings.analytics.logFile = "/var/log/peg.jsonl";
    EXPECT_EQ(setup.RemoteConfigFile(), "/data/peg/tuning/overrides.json");
    EXPECT_EQ(setup.EventLogFile(), "/var/log/peg.jsonl");
}

}  // namespace
