/*
 * Feeds small in-memory JSON tables to the localization manager and the colour table, then looks
 * keys up in them. The text source has to be set before the load call that reads it. Init loads
 * once, whereas Reload replaces both the language and its strings. Failed loads are judged by the
 * fallback values and by the captured error lines.
 */
#include <gtest/gtest.h>

#include <map>

#include "core/GameColorData.h"
#include "core/LocalizationManager.h"
#include "core/LogCapture.h"

namespace {

LocalizationManager::TextSource Source(std::optional<std::string> text) {
    // Answers for one path only, so a manager that asked for a different path would find its table
    // missing.
    return [text](const std::string& path) -> std::optional<std::string> {
        return path == "Data/Localization" ? text : std::nullopt;
    };
}

const char* kTable = R"([
  {"key": "str_exit", "ko": "종료", "en": "Quit the game?", "ja": "終了"},
  {"ko": "no key", "en": "no key"},
  {"key": "", "en": "empty key"},
  {"key": "str_only_ko", "ko": "한국어"},
  {"key": "str_twice", "en": "first"},
  {"key": "str_twice", "en": "second", "ja": "二番"}
])";

TEST(LocalizationManager, LooksUpKeysOfTheChosenLanguage) {
    LocalizationManager loc;
    loc.SetTextSource(Source(kTable));
    loc.InitLocalizationData("en");
    ASSERT_TRUE(loc.IsLoad());
    EXPECT_EQ(loc.GetLocal("str_exit"), "Quit the game?");
    EXPECT_EQ(loc.GetLocal("str_twice"), "second");  // the later row wins
    EXPECT_EQ(loc.GetLocal("str_only_ko"), "");      // a key without the column is not "NONE"
    EXPECT_EQ(loc.GetLocal("str_missing"), "NONE");
    EXPECT_EQ(loc.GetLocal(""), "NONE");  // rows without a key are skipped

    loc.InitLocalizationData("ja");  // already loaded: nothing changes
    EXPECT_EQ(loc.GetLanguage(), "en");
    EXPECT_EQ(loc.GetLocal("str_exit"), "Quit the game?");

    loc.ReloadLocalizationData("ja");
    EXPECT_EQ(loc.GetLanguage(), "ja");
    EXPECT_EQ(loc.GetLocal("str_exit"), "終了");
    EXPECT_EQ(loc.GetLocal("str_twice"), "二番");
}

TEST(LocalizationManager, MissingOrMalformedTableLeavesItUnloaded) {
    LogCapture log;
    LocalizationManager missing;
    // Absent text and unusable text are told apart: the first is logged and leaves GetLoadError
    // empty, while the second, valid JSON but an object instead of a list of rows, is reported
    // there together with the path.
    missing.SetTextSource(Source(std::nullopt));
    missing.InitLocalizationData("ko");
    EXPECT_FALSE(missing.IsLoad());
    EXPECT_EQ(missing.GetLocal("str_exit"), "NONE");
    EXPECT_EQ(log.Count("Data Load Fail _ Data/Localization"), 1);
    EXPECT_TRUE(missing.GetLoadError().empty());

    LocalizationManager malformed;
    malformed.SetTextSource(Source(R"({"key": "str_exit"})"));
    malformed.InitLocalizationData("ko");
    EXPECT_FALSE(malformed.IsLoad());
    EXPECT_NE(malformed.GetLoadError().find("Data/Localization"), std::string::npos);
}

TEST(LocalizationManager, DeviceLanguageToTableLanguage) {
    // Case and region are ignored, so "en-US" and "EN" both give en; a code such as "de", or an
    // empty one, falls back to ko.
    const std::map<std::string, std::string> cases = {
        {"en", "en"}, {"en-US", "en"}, {"EN", "en"}, {"ja_JP", "ja"}, {"de", "ko"}, {"ko", "ko"}, {"", "ko"}};
    for (const auto& [device, code] : cases)
        EXPECT_EQ(LocalizationManager::ConvertLanguageCode(device), code) << device;
}

TEST(GameColorData, KeysToColoursWithWhiteFallback) {
    auto data = GameColorData::Load(R"({"Colors": [
        {"key": "gold", "color": [1, 0.8, 0, 1]},
        {"key": "gold", "color": [0, 0, 0, 1]},
        {"key": "shade", "color": [0, 0, 0]}
    ]})");
    EXPECT_EQ(data.GetColor("gold"), (ColorRGBA{1, 0.8f, 0, 1}));  // the first entry wins
    // Three components are enough; the alpha then becomes 1.
    EXPECT_EQ(data.GetColor("shade"), (ColorRGBA{0, 0, 0, 1}));
    EXPECT_EQ(data.GetColor("nope"), ColorRGBA{});

    LogCapture log;
    // The capture has to precede both loads, which leave one error line between them: the second
    // failure adds none.
    auto missing = GameColorData::Load(std::nullopt);
    auto again = GameColorData::Load(std::nullopt);
    EXPECT_EQ(missing.GetColor("gold"), ColorRGBA{});
    EXPECT_EQ(again.GetColor(""), ColorRGBA{});
    EXPECT_EQ(log.Count("ColorData/ColorData"), 1);
}

}  // namespace
