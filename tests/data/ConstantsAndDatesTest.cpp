/*
 * Checks how defines and dates are read, when a remote value replaces them, which date texts
 * parse, and how the language is chosen. Most tests replace one resource, call Load with or
 * without remote values, and query the static tables; the date forms go straight to the parser.
 * The language test ends with a load driven by hand, because the fixture's Load sets no preference
 * store and fixes the device language to English.
 */
#include <gtest/gtest.h>

#include <map>

#include "DataFixture.h"
#include "engine/prefs/Prefs.h"

namespace {

class Constants : public DataFixture {
  protected:
    void Defines(const char* rows) { files["Data/Define"] = rows; }
};

TEST_F(Constants, FirstRowWinsAndTakesTheRemoteValue) {
    // Changes only the text in memory, so it has to come before Load. The repeated energy_max
    // shows which row wins, and the row with an empty idx shows that an empty name is a key like
    // others.
    Defines(R"([{"idx": "energy_max", "value": "30"}, {"idx": "energy_max", "value": "50"},
                {"idx": "bomb_atk", "value": "7.9"}, {"idx": "hp_hilling", "value": "-0.5"},
                {"idx": "", "value": "4"}])");
    ASSERT_TRUE(Load());
    EXPECT_EQ(TableManager::GetDefineValueInt(Table_Define::energy_max), 30);
    // The integer getter cuts toward zero: 7.9 gives 7 and -0.5 gives 0, where rounding would give
    // 8 and flooring -1.
    EXPECT_EQ(TableManager::GetDefineValueInt(Table_Define::bomb_atk), 7);
    EXPECT_EQ(TableManager::GetDefineValueInt(Table_Define::hp_hilling), 0);
    EXPECT_EQ(TableManager::GetDefineValueInt("no_such_key"), 0);
    EXPECT_EQ(TableManager::GetDefineValueInt(""), 4);

    ASSERT_TRUE(Load({{"energy_max", "45"}, {"bomb_atk", "2.5"}, {"unrelated", "1"}}));
    EXPECT_EQ(TableManager::GetDefineValueInt(Table_Define::energy_max), 45);
    EXPECT_FLOAT_EQ(TableManager::GetDefineValue(Table_Define::bomb_atk), 2.5f);
    EXPECT_EQ(TableManager::GetDefineValueInt(Table_Define::bomb_atk), 2);
    // Remote values only replace names the table already has; others are dropped and not added.
    EXPECT_FALSE(TableManager::Data_Define.infos.contains("unrelated"));
}

TEST_F(Constants, RemoteValuesThatDoNotParseAreIgnoredWithALog) {
    LogCapture log;
    ASSERT_TRUE(Load({{"energy_max", "lots"}, {"shop_s_pack", "31/12/2030"}}));
    EXPECT_EQ(TableManager::GetDefineValueInt(Table_Define::energy_max), 30);
    // The rejected remote text names the same day as the table's date, so the time 23:59:59 shows
    // that the table's own value was kept.
    EXPECT_EQ(TableManager::Data_Time.GetDateTime(Table_Time::shop_s_pack),
              *DateTime::FromCivil(2030, 12, 31, 23, 59, 59));
    EXPECT_EQ(log.Count("Remote value of define \"energy_max\""), 1);
    EXPECT_EQ(log.Count("Remote value of date \"shop_s_pack\""), 1);

    // A valid remote date replaces the table's, even a malformed one.
    files["Data/Time"] = R"([{"idx": "shop_s_pack", "value": "soon"}])";
    ASSERT_TRUE(Load({{"shop_s_pack", "2024-03-01"}}));
    EXPECT_EQ(TableManager::Data_Time.GetDateTime(Table_Time::shop_s_pack), *DateTime::FromCivil(2024, 3, 1));
}

TEST(Table_Time, DateForms) {
    struct Case {
        const char* text;
        std::optional<DateTime> date;
    };
    // Accepted are a zero-padded year-month-day and the same followed by hour-minute-second,
    // joined by dashes throughout. Surrounding spaces, a time without seconds, hour 24, year 0 and
    // days the calendar lacks are refused: February 29 passes in 2024 but not in 2023.
    const std::vector<Case> cases = {
        {"2024-03-01", DateTime::FromCivil(2024, 3, 1)},
        {"2024-03-01-18-30-00", DateTime::FromCivil(2024, 3, 1, 18, 30, 0)},
        {"2024-02-29-23-59-59", DateTime::FromCivil(2024, 2, 29, 23, 59, 59)},
        {"01-03-2024", std::nullopt},
        {"2024-3-1", std::nullopt},
        {" 2024-03-01", std::nullopt},
        {"2024-03-01 ", std::nullopt},
        {"2024-03-01 18:30:00", std::nullopt},
        {"2023-02-29", std::nullopt},
        {"2024-13-01", std::nullopt},
        {"2024-03-01-24-00-00", std::nullopt},
        {"0000-01-01", std::nullopt},
        {"2024-03-01-18-30", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(Table_Time::ParseDate(c.text), c.date) << c.text;
}

TEST_F(Constants, DatesFirstRowWinsButEveryRowMustParse) {
    files["Data/Time"] = R"([{"idx": "shop_s_pack", "value": "2024-03-01-18-30-00"},
                             {"idx": "shop_s_pack", "value": "2025-01-01"}])";
    ASSERT_TRUE(Load());
    EXPECT_EQ(TableManager::Data_Time.GetDateTime(Table_Time::shop_s_pack),
              *DateTime::FromCivil(2024, 3, 1, 18, 30));
    // An unknown name gives a date of zero ticks and no error, so a misspelt key goes unnoticed by
    // the load.
    EXPECT_EQ(TableManager::Data_Time.GetDateTime("other").ticks, 0);

    files["Data/Time"] =
        R"([{"idx": "shop_s_pack", "value": "2024-03-01"}, {"idx": "shop_s_pack", "value": "bad"}])";
    // The second row could never win, yet its bad date stops the load. Row numbers in the message
    // count from 0, so it is row 1.
    EXPECT_FALSE(Load());
    EXPECT_NE(TableManager::Instance().GetLoadError().find("Data/Time, row 1"), std::string::npos);
}

// A map-backed preference store.
class MemoryPrefs : public engine::PreferenceStore {
  public:
    // std::less<> lets find and contains take a string_view without first building a std::string.
    std::map<std::string, std::string, std::less<>> values;
    // Numbers are not stored: the getters return the caller's default and the setters drop the
    // value. Only strings are kept, which is enough for the language code.
    int GetInt(std::string_view, int d) override { return d; }
    void SetInt(std::string_view, int) override {}
    float GetFloat(std::string_view, float d) override { return d; }
    void SetFloat(std::string_view, float) override {}
    std::string GetString(std::string_view key, std::string_view d) override {
        auto it = values.find(key);
        return it == values.end() ? std::string(d) : it->second;
    }
    void SetString(std::string_view key, std::string_view v) override { values[std::string(key)] = v; }
    bool HasKey(std::string_view key) override { return values.contains(key); }
    void DeleteKey(std::string_view key) override { values.erase(std::string(key)); }
    bool Flush() override { return true; }
};

TEST_F(Constants, LanguageChoice) {
    struct Case {
        const char* device;
        std::optional<std::string> stored;
        const char* code;
        std::optional<std::string> storedAfter;
    };
    // A known stored code beats the device language. An unknown stored code gives "en", even on a
    // "ja" device, and the store is corrected to match. With nothing stored, "de" falls back to
    // "ko" and the store stays untouched; an empty stored text is not overwritten either.
    const std::vector<Case> cases = {
        {"de", std::nullopt, "ko", std::nullopt},
        {"en", std::string("ja"), "ja", std::string("ja")},
        {"ja", std::string("fr"), "en", std::string("en")},
        {"en", std::string(""), "en", std::string("")},
    };
    for (const auto& c : cases) {
        MemoryPrefs prefs;
        if (c.stored) prefs.values["LangCode"] = *c.stored;
        EXPECT_EQ(TableManager::ChooseLanguageCode(c.device, &prefs), c.code) << c.device;
        auto it = prefs.values.find("LangCode");
        EXPECT_EQ(it == prefs.values.end() ? std::nullopt : std::optional<std::string>(it->second),
                  c.storedAfter);
    }

    // The load hands the chosen language to the localization table.
    LocalizationManager::Instance().SetTextSource([](const std::string&) { return std::nullopt; });
    LocalizationManager::Instance().ReloadLocalizationData("ko");  // leaves it unloaded
    MemoryPrefs prefs;
    prefs.values["LangCode"] = "fr";
    auto& tm = TableManager::Instance();
    tm.SetTextSource(Source());
    tm.SetPreferenceStore(&prefs);
    tm.SetDeviceLanguage("ko");
    ASSERT_TRUE(tm.StartLoadTableData());
    // The device says "ko" and the store the unknown "fr", so "en" can only come from the fallback
    // for unknown stored codes.
    EXPECT_EQ(LocalizationManager::Instance().GetLanguage(), "en");
    EXPECT_EQ(LocalizationManager::Instance().GetLocal("str_stage_boss"), "Boss");
    EXPECT_EQ(prefs.values["LangCode"], "en");
}

}  // namespace
