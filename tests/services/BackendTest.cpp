/*
 * Checks the backend's start-up, which runs on worker threads while the main thread polls two
 * flags. IsBackendInit tells that the backend is available, which is enough for analytics;
 * IsInitFinish tells that start-up is over, however it ended, and that the remote values may be
 * read. Tests hold a step, look at the flags, then release it and wait for the workers. Time for
 * the time-out advances with the stepped frames, not with the real time the workers take. Each
 * Shutdown makes room for the next start within a test.
 */
#include <gtest/gtest.h>

#include <optional>
#include <thread>

#include "ServicesTest.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

namespace {

using Held = platform::BackendSdk::Step;
using FetchStatus = platform::BackendSdk::FetchStatus;

// One number, one text, and one text that is looked up as a number to provoke an error.
constexpr const char* kRemote = R"({"energy_max": 45, "shop_s_pack": "2024-03-01", "label": "soon"})";

// Waits for the backend the way the game's start-up does: polled once per frame by a routine.
class StartupWait : public engine::Component {
  public:
    void Start() override { StartRoutine(Wait()); }
    engine::Routine Wait() {
        // The flag is polled once per frame, so a result that lands between frames is noticed at
        // the next one. The values are then copied into the component for the test to read.
        co_await engine::WaitUntil{[] { return Orvel_Backend::IsInitFinish(); }};
        finished = true;
        remote = Orvel_Backend::GetRemoteValues();
    }
    bool finished = false;
    RemoteValues remote;
};

class BackendStartUp : public ServicesTest {
  protected:
    StartupWait* StartWaiting() {
        return engine::GameObject::Create("Main Camera")->AddComponent<StartupWait>();
    }
    // Waits on a worker without running a frame, so the time-out clock stands still meanwhile.
    static void SpinUntil(bool (*condition)()) {
        while (!condition()) std::this_thread::yield();
    }
};

TEST_F(BackendStartUp, KeysBecomeVisibleTogetherWithTheFlag) {
    dir.Write("remote_config.json", kRemote);
    auto sdk = Backend();
    sdk->Hold(Held::DependencyCheck);
    sdk->Hold(Held::Fetch);
    Orvel_Backend::InitWith(std::move(sdk));
    EXPECT_FALSE(Orvel_Backend::IsInitFinish());
    EXPECT_FALSE(Orvel_Backend::IsBackendInit());

    Orvel_Backend::Sdk()->Release(Held::DependencyCheck);
    SpinUntil(&Orvel_Backend::IsBackendInit);
    // Available before the fetch ends: analytics may start, the look-ups may not.
    EXPECT_FALSE(Orvel_Backend::IsInitFinish());
    EXPECT_FALSE(Orvel_Backend::IsRemoteConfig("energy_max"));
    // Before start-up is over a look-up gives the same answer as for an unknown key: false, or 0.
    EXPECT_EQ(Orvel_Backend::getRemoteValue("energy_max"), 0.0);

    Orvel_Backend::Sdk()->Release(Held::Fetch);
    Orvel_Backend::Sdk()->WaitForWorkers();
    ASSERT_TRUE(Orvel_Backend::IsInitFinish());
    EXPECT_TRUE(Orvel_Backend::IsRemoteConfig("energy_max"));
    EXPECT_FALSE(Orvel_Backend::IsRemoteConfig("Energy_Max"));
    EXPECT_FALSE(Orvel_Backend::IsRemoteConfig("bomb_atk"));
    EXPECT_EQ(Orvel_Backend::getRemoteValue("energy_max"), 45.0);
    EXPECT_EQ(Orvel_Backend::getRemoteValueStr("shop_s_pack"), "2024-03-01");
    SafeLogCapture log;
    // The key exists but its text is no number, so the result is 0 and one error is logged. The
    // text itself stays readable, as the full list below shows.
    EXPECT_EQ(Orvel_Backend::getRemoteValue("label"), 0.0);
    EXPECT_EQ(log.Errors("\"label\" is not a number"), 1);
    EXPECT_EQ(Orvel_Backend::GetRemoteValues(),
              (RemoteValues{{"energy_max", "45"}, {"label", "soon"}, {"shop_s_pack", "2024-03-01"}}));
}

TEST_F(BackendStartUp, EveryWayStartUpCanEndRaisesTheFlag) {
    struct Case {
        const char* name;
        int dependencyStatus;
        // Empty lets the fetch run on the file; a value forces that outcome whatever the file
        // holds.
        std::optional<FetchStatus> fetch;
        const char* file;  // null: no file
        bool available;
        bool keys;
        const char* error;  // logged once; null: no error at all
    };
    // Keys are there in the first row alone, while the backend is unavailable in the third alone.
    // A broken file, for example, leaves the backend available but without keys, and logs one
    // error.
    const Case cases[] = {
        {"fetched", 0, std::nullopt, kRemote, true, true, nullptr},
        {"no override file", 0, std::nullopt, nullptr, true, false, nullptr},
        {"dependencies missing", 2, std::nullopt, kRemote, false, false, "not available: status 2"},
        {"fetch cancelled", 0, FetchStatus::Cancelled, kRemote, true, false, nullptr},
        {"fetch faulted", 0, FetchStatus::Faulted, kRemote, true, false, nullptr},
        {"override file is not JSON", 0, std::nullopt, "{\"energy_max\": ", true, false, "fetch failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the file of the previous case, which would otherwise serve the case that has
        // none.
        std::filesystem::remove(setup.RemoteConfigFile());
        if (c.file) dir.Write("remote_config.json", c.file);
        SafeLogCapture log;
        auto sdk = std::make_unique<platform::BackendSdk>(platform::BackendSdk::Options{
            c.dependencyStatus, setup.RemoteConfigFile(), c.fetch, setup.EventLogFile()});
        StartBackend(std::move(sdk));

        EXPECT_TRUE(Orvel_Backend::IsInitFinish());
        EXPECT_EQ(Orvel_Backend::IsBackendInit(), c.available);
        EXPECT_EQ(Orvel_Backend::IsRemoteConfig("energy_max"), c.keys);
        EXPECT_EQ(Orvel_Backend::GetRemoteValues().empty(), !c.keys);
        if (c.error)
            EXPECT_EQ(log.Errors(c.error), 1);
        else
            EXPECT_EQ(log.ErrorCount(), 0);
        Orvel_Backend::Shutdown();
    }
}

TEST_F(BackendStartUp, TheWaitGivesUpAfterTheTimeOutAndIgnoresTheLateResult) {
    for (Held held : {Held::DependencyCheck, Held::Fetch}) {
        SCOPED_TRACE(held == Held::Fetch ? "fetch hangs" : "dependency check hangs");
        engine::Runtime::Reset();
        setup.settings.backend.startupTimeoutSeconds = 10;
        Reinstall();
        dir.Write("remote_config.json", kRemote);
        SafeLogCapture log;
        auto sdk = Backend();
        sdk->Hold(held);
        Orvel_Backend::InitWith(std::move(sdk));
        StartupWait* wait = StartWaiting();

        Step(39);  // 9.75 s
        EXPECT_FALSE(wait->finished);
        // The fortieth frame reaches 10 s, and the waiting routine has to notice the time-out
        // within that frame.
        Step(1);
        ASSERT_TRUE(wait->finished);
        EXPECT_TRUE(wait->remote.empty());
        EXPECT_EQ(log.Errors("did not finish within"), 1);

        // The late result lands while the main thread keeps reading.
        Orvel_Backend::Sdk()->Release(held);
        // Reads without pause while the worker delivers, so that a late result becoming visible
        // even for a moment would be caught. No frame runs here.
        for (int i = 0; i < 2000; ++i) {
            ASSERT_TRUE(Orvel_Backend::IsInitFinish());
            ASSERT_FALSE(Orvel_Backend::IsRemoteConfig("energy_max"));
        }
        Orvel_Backend::Sdk()->WaitForWorkers();
        EXPECT_FALSE(Orvel_Backend::IsRemoteConfig("energy_max"));
        EXPECT_EQ(Orvel_Backend::getRemoteValueStr("shop_s_pack"), "");
        EXPECT_TRUE(Orvel_Backend::GetRemoteValues().empty());
        EXPECT_EQ(log.Infos("its result is ignored"), 1);
        // The backend itself came up late: analytics may flow from now on.
        EXPECT_TRUE(Orvel_Backend::IsBackendInit());
        Orvel_Backend::Shutdown();
    }
}

TEST_F(BackendStartUp, ATimeOutOfZeroWaitsForAsLongAsItTakes) {
    setup.settings.backend.startupTimeoutSeconds = 0;
    Reinstall();
    dir.Write("remote_config.json", kRemote);
    auto sdk = Backend();
    sdk->Hold(Held::Fetch);
    Orvel_Backend::InitWith(std::move(sdk));
    StartupWait* wait = StartWaiting();
    // A hundred seconds pass, ten times the limit used in the test above, and the wait still
    // holds.
    Step(400);
    EXPECT_FALSE(wait->finished);
    Orvel_Backend::Sdk()->Release(Held::Fetch);
    Orvel_Backend::Sdk()->WaitForWorkers();
    // The routine needs one more frame to see the flag that the worker raised.
    Step(1);
    ASSERT_TRUE(wait->finished);
    EXPECT_EQ(wait->remote.at("energy_max"), "45");
}

TEST_F(BackendStartUp, TheFlagAlwaysCarriesTheKeysWithIt) {
    // Real worker timing, no holds: whenever the flag is seen, the keys must be there.
    setup.settings.backend.startupTimeoutSeconds = 0;
    Reinstall();
    dir.Write("remote_config.json", kRemote);
    for (int round = 0; round < 50; ++round) {
        Orvel_Backend::InitWith(Backend());
        while (!Orvel_Backend::IsInitFinish()) Step();
        // Checked straight after the flag is seen. A WaitForWorkers before it would hide a flag
        // raised ahead of its keys.
        ASSERT_TRUE(Orvel_Backend::IsRemoteConfig("energy_max")) << "round " << round;
        Orvel_Backend::Shutdown();
    }
}

}  // namespace
