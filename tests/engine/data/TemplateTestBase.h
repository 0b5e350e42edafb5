/*
 * Gives each template test a reset engine that reads its assets from the fixture folder, and
 * collects the messages logged at error level while the test runs. SetUp and TearDown work as a
 * pair around process-wide state: the runtime, the template store, the resource root, the manifest
 * setting and the log sink.
 */
#pragma once

#include "BuildPaths.h"
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/data/TestComponents.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Templates.h"

namespace test {

// A clean engine, the template fixtures as asset root, and the errors logged meanwhile.
class TemplateTestBase : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Runtime::Reset();
        engine::Templates::Clear();
        engine::Resources::SetRoot(FixtureRoot());
        engine::Resources::SetManifestFile(std::filesystem::path());
        Calls::Reset();
        // The sink captures this fixture, so TearDown has to put the previous one back before the
        // fixture is destroyed.
        oldSink_ = engine::SetLogSink([this](engine::LogLevel level, std::string_view m) {
            if (level == engine::LogLevel::Error) errors.emplace_back(m);
        });
        // Counted after the reset, as the baseline for a later count.
        liveBefore = engine::detail::LiveObjectCount();
    }
    void TearDown() override {
        engine::Runtime::Reset();
        engine::Templates::Clear();
        engine::Resources::SetRoot({});
        engine::Resources::SetManifestFile(std::nullopt);
        engine::SetLogSink(oldSink_);
        Calls::Reset();
    }

    static std::filesystem::path FixtureRoot() {
        return std::filesystem::path(PEG_TEST_FIXTURES) / "templates";
    }
    static std::string ReadFile(const std::filesystem::path& p) {
        // Binary mode keeps line endings as stored; a file that cannot be opened gives an empty
        // string.
        std::ifstream in(p, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    std::vector<std::string> errors;
    size_t liveBefore = 0;

  private:
    engine::LogSink oldSink_;
};

}  // namespace test
