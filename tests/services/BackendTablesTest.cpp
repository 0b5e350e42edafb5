/*
 * Follows remote overrides from the override file through the backend into the design tables. The
 * fixture writes a define table and an override file, and each test starts the backend, loads the
 * tables with the values it returns and reads them back. The backend has to finish its start-up
 * before the load, since the values are passed in at that moment. A start-up that times out hands
 * over no values, and the tables keep their own.
 */
#include <gtest/gtest.h>

#include "core/GameUtil.h"
#include "data/DataFixture.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "platform/SafeLogCapture.h"
#include "platform/TempDir.h"
#include "services/Orvel_Backend.h"
#include "services/ServiceSetup.h"

namespace {

// The remote overrides as the game uses them: fetched from the override file at start-up, then handed to
// the design-data load.
class BackendTables : public DataFixture {
  protected:
    void SetUp() override {
        DataFixture::SetUp();
        engine::Runtime::Reset();
        setup.dataDir = dir.path();
        ServiceSetup::Install(setup);
        // energy_max appears twice on purpose, to show which row an override replaces. The
        // override file mixes a number, numeric text, text that is no number, a key in other case
        // and an unknown key.
        files["Data/Define"] = R"([{"idx": "energy_max", "value": "30"}, {"idx": "energy_max", "value": "50"},
            {"idx": "bomb_atk", "value": "30"}, {"idx": "hp_hilling", "value": "20"}])";
        dir.Write("remote_config.json", R"({"energy_max": 45, "bomb_atk": "2.5", "hp_hilling": "lots",
            "shop_s_pack": "2024-03-01-12-00-00", "Energy_Max": 1, "unrelated": 7})");
    }
    void TearDown() override {
        Orvel_Backend::Shutdown();
        engine::Runtime::Reset();
        // Installs an empty setup so that later tests do not see this test's folder.
        ServiceSetup::Install({});
        DataFixture::TearDown();
    }

    TempDir dir;
    ServiceSetup setup;
};

TEST_F(BackendTables, RemoteValuesOverrideTheFirstRowOfTheirKey) {
    Orvel_Backend::Init();
    Orvel_Backend::Sdk()->WaitForWorkers();
    ASSERT_TRUE(Orvel_Backend::IsInitFinish());

    SafeLogCapture log;
    ASSERT_TRUE(Load(Orvel_Backend::GetRemoteValues()));
    EXPECT_EQ(TableManager::GetDefineValueInt(Table_Define::energy_max), 45);
    EXPECT_FLOAT_EQ(TableManager::GetDefineValue(Table_Define::bomb_atk), 2.5f);
    // A remote value that does not read as a number leaves the table's.
    EXPECT_EQ(TableManager::GetDefineValueInt(Table_Define::hp_hilling), 20);
    EXPECT_EQ(log.Errors("Remote value of define \"hp_hilling\""), 1);
    EXPECT_EQ(TableManager::Data_Time.GetDateTime(Table_Time::shop_s_pack),
              *DateTime::FromCivil(2024, 3, 1, 12, 0, 0));
    // Overrides change existing rows but add none, and keys are matched by case.
    EXPECT_FALSE(TableManager::Data_Define.infos.contains("unrelated"));
    EXPECT_FALSE(TableManager::Data_Define.infos.contains("Energy_Max"));
}

TEST_F(BackendTables, AStartUpThatTimedOutLoadsTheTableValues) {
    setup.settings.backend.startupTimeoutSeconds = 10;
    // The changed time-out takes effect through a new Install.
    ServiceSetup::Install(setup);
    platform::BackendSdk::Options options;
    options.remoteConfigFile = setup.RemoteConfigFile();
    auto sdk = std::make_unique<platform::BackendSdk>(options);
    sdk->Hold(platform::BackendSdk::Step::Fetch);
    Orvel_Backend::InitWith(std::move(sdk));
    while (!Orvel_Backend::IsInitFinish()) engine::Runtime::Frame(0.25);
    // Forty frames of 0.25 s make exactly 10 s.
    EXPECT_DOUBLE_EQ(engine::Time::unscaledTime(), 10.0);

    ASSERT_TRUE(Load(Orvel_Backend::GetRemoteValues()));
    // The fetch completes after the load, and its values must reach neither the tables nor
    // GetRemoteValues. energy_max stays at 30, the first of its two rows.
    Orvel_Backend::Sdk()->Release(platform::BackendSdk::Step::Fetch);
    Orvel_Backend::Sdk()->WaitForWorkers();
    EXPECT_EQ(TableManager::GetDefineValueInt(Table_Define::energy_max), 30);
    EXPECT_EQ(TableManager::Data_Time.GetDateTime(Table_Time::shop_s_pack),
              *DateTime::FromCivil(2030, 12, 31, 23, 59, 59));
    EXPECT_TRUE(Orvel_Backend::GetRemoteValues().empty());
}

}  // namespace
