#pragma once

#include "BuildPaths.h"
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/TableHooks.h"
#include "data/TableManager.h"
#include "engine/Log.h"
#include "profile/ProfileServices.h"
#include "profile/ProfileSetup.h"
#include "profile/UserData.h"
#include "profile/WallTime.h"

// The shipped design data loaded through the table manager, a fresh profile and a fixed device clock.
// A test binds the profile to a store of its choice (ProfileSetup::BindToGame); everything is unbound
// afterwards.
class RealGameTest : public ::testing::Test {
  protected:
    static inline const WallTime kNow = *WallTime::FromCivil({2026, 12, 18, 2, 55, 24});

    void SetUp() override {
        auto& tm = TableManager::Instance();
        tm.SetTextSource(TableManager::FileSource(PEG_SOURCE_ASSETS));
        tm.SetPreferenceStore(nullptr);
        tm.SetDeviceLanguage("en");
        tm.SetRemoteValues({});
        tm.SetAfterLoad(nullptr);
        ASSERT_TRUE(tm.StartLoadTableData()) << tm.GetLoadError();
        TableHooks::Current() = {};
        ProfileServices::SetClock([] { return kNow; });
        UserData::ResetInstance();
        previousSink = engine::SetLogSink([this](engine::LogLevel level, std::string_view msg) {
            if (level == engine::LogLevel::Error) errors.emplace_back(msg);
        });
    }
    void TearDown() override {
        engine::SetLogSink(previousSink);
        UserData::ResetInstance();
        ProfileSetup::Unbind();
        ProfileServices::SetClock(nullptr);
        TableManager::Instance().SetTextSource(nullptr);
        LocalizationManager::Instance().SetTextSource(nullptr);
    }

    static UserData& user() { return UserData::Instance(); }

    std::vector<std::string> errors;
    engine::LogSink previousSink;
};
