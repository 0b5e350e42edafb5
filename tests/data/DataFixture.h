#pragma once

#include "BuildPaths.h"
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "core/LogCapture.h"
#include "data/TableHooks.h"
#include "data/TableManager.h"

// The small complete data set of tests/fixtures/data/base held in memory, so a test can replace or drop
// one resource and run the real load.
class DataFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const auto& entry :
             std::filesystem::directory_iterator(std::string(PEG_TEST_FIXTURES) + "/data/base/Data")) {
            std::ifstream file(entry.path());
            std::ostringstream text;
            text << file.rdbuf();
            files["Data/" + entry.path().stem().string()] = text.str();
        }
        TableHooks::Current() = {};
        // Start every test with the English table loaded, whatever ran before in this process.
        auto& loc = LocalizationManager::Instance();
        loc.SetTextSource(Source());
        loc.ReloadLocalizationData("en");
    }
    void TearDown() override {
        // The singletons outlive the fixture: drop everything that points into it.
        TableHooks::Current() = {};
        auto& tm = TableManager::Instance();
        tm.SetTextSource(nullptr);
        tm.SetAfterLoad(nullptr);
        tm.SetPreferenceStore(nullptr);
    }

    LocalizationManager::TextSource Source() {
        return [this](const std::string& path) -> std::optional<std::string> {
            auto it = files.find(path);
            return it == files.end() ? std::nullopt : std::optional<std::string>(it->second);
        };
    }

    bool Load(RemoteValues remote = {}) {
        auto& tm = TableManager::Instance();
        tm.SetTextSource(Source());
        tm.SetPreferenceStore(nullptr);
        tm.SetDeviceLanguage("en");
        tm.SetRemoteValues(std::move(remote));
        tm.SetAfterLoad([this] { afterLoadRan = true; });
        afterLoadRan = false;
        return tm.StartLoadTableData();
    }

    std::map<std::string, std::string> files;
    bool afterLoadRan = false;
};
