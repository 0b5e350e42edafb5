/*
 * Checks how remote config text becomes a map from key to text, how bad input is reported, and how
 * a missing file differs from one that cannot be read.
 */
#include "platform/RemoteConfigFile.h"

#include <gtest/gtest.h>

#include "platform/SafeLogCapture.h"
#include "platform/TempDir.h"

namespace {

using platform::RemoteConfigFile;

TEST(RemoteConfigFile, KeepsEveryScalarAsItsTextAndSkipsTheRest) {
    // Has to exist before Parse runs, since it collects only what is logged during its life.
    SafeLogCapture log;
    auto content = RemoteConfigFile::Parse(R"({"energy_max": 45, "bomb_atk": 2.5, "shop_s_pack": "2024-03-01",
        "big": 1e30, "flag": true, "nested": {"a": 1}, "list": [1], "none": null})");
    ASSERT_TRUE(content.ok);
    RemoteConfigFile::Values expected = {{"energy_max", "45"},
                                         {"bomb_atk", "2.5"},
                                         {"shop_s_pack", "2024-03-01"},
                                         {"big", "1e+30"},
                                         {"flag", "true"}};
    EXPECT_EQ(content.values, expected);
    // The quotes belong to the fragment, so the log must name the quoted key, in exactly one error
    // line per skipped value.
    EXPECT_EQ(log.Errors("\"nested\""), 1);
    EXPECT_EQ(log.Errors("\"list\""), 1);
    EXPECT_EQ(log.Errors("\"none\""), 1);
}

TEST(RemoteConfigFile, TextThatIsNotAnObjectFaultsTheFetch) {
    // The first two are not complete JSON; the other three are valid JSON whose top level is no
    // object.
    for (const char* text : {"", "{\"a\": ", "[1, 2]", "\"text\"", "12"}) {
        auto content = RemoteConfigFile::Parse(text);
        EXPECT_FALSE(content.ok) << text;
        EXPECT_TRUE(content.values.empty()) << text;
        EXPECT_FALSE(content.error.empty()) << text;
    }
}

TEST(RemoteConfigFile, AMissingFileHoldsNoOverridesButAnUnreadableOneFaults) {
    TempDir dir;
    auto missing = RemoteConfigFile::Read(dir.path() / "remote_config.json");
    EXPECT_TRUE(missing.ok);
    EXPECT_TRUE(missing.values.empty());

    // A folder exists but holds no text, so it must not pass for a missing file.
    auto folder = RemoteConfigFile::Read(dir.path());
    EXPECT_FALSE(folder.ok);

    auto file = RemoteConfigFile::Read(dir.Write("remote_config.json", R"({"energy_max": "40"})"));
    ASSERT_TRUE(file.ok);
    EXPECT_EQ(file.values.at("energy_max"), "40");
}

}  // namespace
