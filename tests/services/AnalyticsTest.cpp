/*
 * Checks where analytics events go and when. Events logged through Orvel_Log reach the backend and
 * then attribution, and both channels end up in one event log that the tests read back. Nothing is
 * written until the backend is available, and events logged before that are dropped, not kept for
 * later. The tests hold single start-up steps of the backend to stop it at a chosen point.
 */
#include <gtest/gtest.h>

#include <thread>

#include "ServicesTest.h"
#include "services/Orvel_Ads.h"
#include "services/Orvel_Attribution.h"
#include "services/Orvel_Log.h"

namespace {

using Held = platform::BackendSdk::Step;

class Analytics : public ServicesTest {
  protected:
    // The three wrappers in start-up order.
    void StartServices(std::unique_ptr<platform::BackendSdk> backend) {
        Orvel_Attribution::Init();
        Orvel_Ads::InitAdsWith(nullptr);
        Orvel_Backend::InitWith(std::move(backend));
    }
    // Covers the three ways to log: one text pair, no parameters, and a list of whole numbers. The
    // numbers are recorded as text, so 3 becomes "3".
    static void LogSome() {
        Orvel_Log::LogEvent(Orvel_Log::key_buy_gold + "_" + std::to_string(300),
                            std::pair<std::string, std::string>("idx", "7"));
        Orvel_Log::LogEvent("review_yes");
        Orvel_Log::LogEvent(Orvel_Log::key_ads_revive,
                            std::vector<std::pair<std::string, int>>{{"idx", 3}, {"extra", -1}});
    }
};

TEST_F(Analytics, EventsGoToTheBackendThenAttributionOnlyOnceTheBackendIsAvailable) {
    auto backend = Backend();
    // Holds are set before the backend is handed over, as its workers may start right away.
    backend->Hold(Held::DependencyCheck);
    backend->Hold(Held::Fetch);
    StartServices(std::move(backend));
    Step();
    LogSome();  // the first frames of start-up
    EXPECT_TRUE(Events().empty());

    Orvel_Backend::Sdk()->Release(Held::DependencyCheck);
    while (!Orvel_Backend::IsBackendInit()) std::this_thread::yield();
    LogSome();  // the remote configuration is still on its way: that does not hold events back
    Orvel_Backend::Sdk()->Release(Held::Fetch);

    auto events = Events();
    // Three events on two channels make six. Had the first LogSome been queued, there would be
    // twelve.
    ASSERT_EQ(events.size(), 6u);
    const char* names[] = {"buy_gold_300", "review_yes", "ads_revive"};
    for (int i = 0; i < 3; ++i) {
        // Even entries are the backend's and odd ones attribution's, so event 1 sits at 2 and 3.
        EXPECT_EQ(events[2 * i]["channel"], "backend");
        EXPECT_EQ(events[2 * i + 1]["channel"], "attribution");
        EXPECT_EQ(events[2 * i]["name"], names[i]);
        EXPECT_EQ(events[2 * i + 1]["name"], names[i]);
        EXPECT_EQ(events[2 * i]["params"], events[2 * i + 1]["params"]);
    }
    EXPECT_EQ(events[0]["params"], (nlohmann::json{{"idx", "7"}}));
    EXPECT_TRUE(events[2]["params"].empty());
    EXPECT_EQ(events[4]["params"], (nlohmann::json{{"idx", "3"}, {"extra", "-1"}}));
}

TEST_F(Analytics, NothingIsRecordedOnADeviceWithoutTheBackend) {
    StartServices(Backend(2));
    Orvel_Backend::Sdk()->WaitForWorkers();
    ASSERT_TRUE(Orvel_Backend::IsInitFinish());
    LogSome();
    // Goes past Orvel_Log, to show that the backend wrapper drops events by itself too. Not even
    // an empty log file may appear.
    Orvel_Backend::LogEvent("direct");
    EXPECT_FALSE(std::filesystem::exists(setup.EventLogFile()));
}

TEST_F(Analytics, AttributionStartsWithTheSettingsAndToleratesAnyPayload) {
    setup.settings.attribution.devKey = "dev-key";
    setup.settings.attribution.appId = "app-id";
    Reinstall();
    Orvel_Attribution::Init();
    Orvel_Attribution& attribution = *Orvel_Attribution::Instance();
    EXPECT_TRUE(attribution.Sdk().IsStarted());
    EXPECT_FALSE(attribution.Sdk().IsDebug());  // release build
    EXPECT_EQ(attribution.Sdk().listener(), &attribution);

    attribution.onConversionDataSuccess(R"({"af_status": "Organic", "is_first_launch": true})");
    EXPECT_EQ(attribution.conversionData.at("af_status"), "Organic");
    EXPECT_EQ(attribution.conversionData.at("is_first_launch"), "true");
    // Both callbacks fill the same conversionData. The first payload here meets the two entries
    // from above and must clear them, so a bad payload leaves no stale values.
    for (const char* payload : {"", "{", "[1]", "null"}) {
        attribution.onAppOpenAttribution(payload);
        EXPECT_TRUE(attribution.conversionData.empty()) << payload;
    }
}

}  // namespace
