/*
 * Runs the content validator over the shipped data tables, first as they are on disk and then with
 * one rule broken at a time. SetUp() reads the tables and the sprite names into memory, Edit()
 * changes one table of that copy, and LoadAndValidate() feeds the copy through the TableManager
 * singleton before the validator runs. The load has to come first: the validator is handed only
 * the localization text and the atlases, and the other tables come from what was loaded.
 */
#include "BuildPaths.h"
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "data/ContentValidator.h"
#include "data/TableHooks.h"
#include "data/TableManager.h"

namespace {

using Json = nlohmann::ordered_json;

// One text of all errors lets a single substring search cover them, and a failing check prints the
// full list.
std::string Joined(const std::vector<std::string>& errors) {
    std::string out;
    for (const auto& e : errors) out += e + "\n";
    return out;
}

class ShippedContent : public ::testing::Test {
  protected:
    static std::string Root() { return PEG_SOURCE_ASSETS; }

    void SetUp() override {
        for (const auto& entry : std::filesystem::directory_iterator(Root() + "/Data")) {
            std::ifstream file(entry.path());
            std::ostringstream text;
            text << file.rdbuf();
            // The key drops the extension, so Stage.json is stored as "Data/Stage", the form in
            // which the loader asks for it.
            files["Data/" + entry.path().stem().string()] = text.str();
        }
        // Puts the hooks back to their default state, so that none set by an earlier test takes
        // part in the loads.
        TableHooks::Current() = {};
        for (const auto& entry : std::filesystem::directory_iterator(Root() + "/Atlas")) {
            // Only the JSON indexes list sprite names; other files in the folder are passed over.
            if (entry.path().extension() != ".json") continue;
            std::ifstream file(entry.path());
            const auto index = nlohmann::json::parse(file);
            auto& names = atlases[entry.path().stem().string()];
            for (const auto& sprite : index["sprites"]) names.insert(sprite["name"].get<std::string>());
        }
    }
    void TearDown() override {
        auto& tm = TableManager::Instance();
        // The singleton outlives the fixture, and the source set by LoadAndValidate() captures
        // `this`. Left in place, it could be called after the fixture is gone.
        tm.SetTextSource(nullptr);
        tm.SetAfterLoad(nullptr);
        LocalizationManager::Instance().SetTextSource(nullptr);
    }

    // Sets the loader's other inputs as well as the source, since the singleton keeps them between
    // tests. With no preference store, a fixed language and no remote values, the result does not
    // hang on an earlier test or the machine.
    static bool Load(TableManager::TextSource source) {
        auto& tm = TableManager::Instance();
        tm.SetTextSource(std::move(source));
        tm.SetPreferenceStore(nullptr);
        tm.SetDeviceLanguage("en");
        tm.SetRemoteValues({});
        tm.SetAfterLoad(nullptr);
        return tm.StartLoadTableData();
    }
    // Loads the in-memory copy (as edited) and validates it.
    std::vector<std::string> LoadAndValidate() {
        EXPECT_TRUE(Load([this](const std::string& path) -> std::optional<std::string> {
            auto it = files.find(path);
            // An unknown resource gives nullopt, which is different from a file that exists but is
            // empty.
            return it == files.end() ? std::nullopt : std::optional<std::string>(it->second);
        })) << TableManager::Instance().GetLoadError();
        // Takes the text from the edited copy, so a change to Localization reaches the validator
        // too.
        ContentValidator validator(files["Data/Localization"]);
        validator.SetAtlases(atlases);
        return validator.Run();
    }
    // at() throws on a misspelled table name, where operator[] would quietly add an empty one.
    // Several edits to one table add up until `files` is restored.
    void Edit(const std::string& resource, const std::function<void(Json&)>& change) {
        Json rows = Json::parse(files.at("Data/" + resource));
        change(rows);
        files["Data/" + resource] = rows.dump();
    }
    Json Rows(const std::string& resource) const { return Json::parse(files.at("Data/" + resource)); }

    // Raw JSON text by resource path.
    std::map<std::string, std::string> files;
    // Sprite names by atlas, keyed by the index file's name without its extension.
    std::map<std::string, std::set<std::string>> atlases;
};

TEST_F(ShippedContent, LoadsThroughTheTableManagerAndKeepsEveryCrossTableRule) {
    // Reads through FileSource and not the in-memory copy, so finding the files on disk is tested
    // as well.
    ASSERT_TRUE(Load(TableManager::FileSource(Root()))) << TableManager::Instance().GetLoadError();
    std::ifstream file(Root() + "/Data/Localization.json");
    std::ostringstream localization;
    localization << file.rdbuf();
    ContentValidator validator(localization.str());
    validator.SetAtlases(atlases);
    const auto errors = validator.Run();
    EXPECT_TRUE(errors.empty()) << Joined(errors);
    // Tables without rows might give no errors either, so these two checks show that data really
    // arrived.
    EXPECT_GT(TableManager::Data_Level.GetMaxLevel(), 1);
    EXPECT_FALSE(TableManager::Data_Stage.infos.empty());
}

TEST_F(ShippedContent, EachBrokenRuleIsReported) {
    // Makes an edit that overwrites one column of a table's first row. The lambda copies `value`
    // because it runs long after this call has returned.
    const auto first = [](const char* column, std::string value) {
        return [column, value](Json& rows) { rows[0][column] = value; };
    };
    struct Case {
        const char* what;
        const char* resource;
        std::function<void(Json&)> change;
        // A fragment to look for in the joined errors, not a whole message.
        std::string expected;
    };
    // Read from the shipped rows, so the cases that use these two values still fit when the
    // content changes.
    const std::string ballName = Rows("Ball")[0]["name"];
    const std::string lastChapter = Rows("Chapter").back()["chapter"];
    const Case cases[] = {
        {"road to a stage that does not exist", "Stage", first("road_1", "stage_9999"), "leads to no stage"},
        {"board out of range", "Stage", first("map_idx", "21"), "map_idx 21 outside 1..20"},
        {"opener going nowhere but itself", "Stage",
         [](Json& rows) {
             // With all three roads leading back to the opener, a walk from it never gets to
             // another stage, let alone a final one.
             for (const char* road : {"road_1", "road_2", "road_3"}) rows[0][road] = "stage_101";
         },
         "no final stage (name 999) is reachable from the opener of chapter 1"},
        {"stage of a chapter without a row", "Stage", [](Json& rows) { rows.back()["chapter"] = "77"; },
         "chapter 77 has no Chapter row"},
        {"spawn of a missing monster", "MonsterGroup", first("monster_idx", "99999"),
         "monster 99999 does not exist"},
        {"two monsters of one lane in one slot", "MonsterGroup", [](Json& rows) { rows.push_back(rows[0]); },
         "monsters in slot"},
        {"chapter without stages", "Chapter",
         [&](Json& rows) {
             // Copying the last row keeps its other columns valid. If the last chapter were 20,
             // the new row would be 21, which no stage belongs to.
             rows.push_back(rows.back());
             rows.back()["chapter"] = std::to_string(std::stoi(lastChapter) + 1);
         },
         "Chapter " + std::to_string(std::stoi(lastChapter) + 1) + ": no stages"},
        {"gap in the levels", "Level", [](Json& rows) { rows.erase(rows.begin() + 10); },
         "Level: levels must run 1..N"},
        {"ball row missing", "Ball", [](Json& rows) { rows.erase(rows.end() - 1); },
         "Ball: rows must be exactly"},
        {"relic of an ability without a row", "Relic", first("abil_type", "5555"),
         "ability 5555 has no Ability row"},
        {"item ability without a row", "Equipment", first("a_g_2_t", "5556"),
         "ability 5556 has no Ability row"},
        {"attack item with a health stat", "Equipment", first("type", "2"), "does not match slot 0"},
        {"special item numbered off its slot", "Equipment",
         [](Json& rows) { rows.back()["equip_type"] = "4"; }, "a special item of slot 4 must be 50001"},
        {"ability without a value", "Equipment", first("a_g_2_v", "0"), "needs a value of at least 1"},
        {"ball raised above level 3", "Equipment",
         [](Json& rows) {
             // Both columns grant the same ability with a value of 2, and the expected message
             // counts 2 + 2 = 4, one above the limit of 3.
             rows[0]["a_g_2_t"] = rows[0]["a_g_4_t"] = "10015";
             rows[0]["a_g_2_v"] = rows[0]["a_g_4_v"] = "2";
         },
         "would raise a ball to level 4"},
        {"upgrade curve short of level 80", "EquipUp_Cap", [](Json& rows) { rows.erase(rows.end() - 1); },
         "EquipUp slot 3: levels must be exactly 1..80"},
        {"skill granting another ability", "SkillTree_Type", first("abil_type", "1"),
         "abil_type 1 but the skill grants 2"},
        {"more skill level-ups than skill levels", "SkillTree_Level",
         [](Json& rows) {
             // The size is taken after the push, so with 30 rows the new one gets order 31. The
             // order stays unbroken and only the total is too high.
             rows.push_back(rows.back());
             rows.back()["order"] = std::to_string(rows.size());
         },
         "level-ups, but the skills' lv_max add up to"},
        {"first skill step out of reach", "SkillTree_Level", first("limit_lv", "2"),
         "SkillTree_Level 1: limit_lv must be 1"},
        {"level without a requirement", "Level", first("exp", "0"), "Level 1: exp must be at least 1"},
        {"item icon missing from the atlas", "Equipment", first("img", "equip_nope"),
         "img 'equip_nope' is not in Atlas_UI"},
        {"weapon without its attachment", "Equipment",
         [](Json& rows) {
             // The copy keeps a valid icon, so what is missing is the attachment named after the
             // new idx, weapon_105.
             rows.push_back(rows[0]);
             rows.back()["idx"] = "105";
         },
         "no weapon attachment weapon_105 in Atlas_Player"},
        {"gem-pass steps out of order", "Gempass", [](Json& rows) { std::swap(rows[0], rows[1]); },
         "levels must be unique and ascending"},
        {"gem-pass step above the level cap", "Gempass", [](Json& rows) { rows.back()["level"] = "999"; },
         "Gempass level 999: outside the levels"},
        {"gem-pass reward that is no goods", "Gempass", first("r_idx_2", "7"), "reward 2 is goods 7"},
        {"gem-pass reward of nothing", "Gempass", first("r_value_3", "0"), "reward 3 must be at least 1"},
        {"box item that does not exist", "Box", first("reward_idx", "424242"),
         "equipment 424242 does not exist"},
        {"key missing from the texts", "Relic", first("name", "str_no_such_key"), "'str_no_such_key'"},
        {"fewer than eight point chests", "SevenDay_Reward",
         [](Json& rows) {
             // Removes every row of order 8. erase() already returns the row after the removed
             // one, so the loop steps forward only when it keeps a row.
             for (auto it = rows.begin(); it != rows.end();)
                 it = (*it)["order"] == "8" ? rows.erase(it) : it + 1;
         },
         "SevenDay_Reward: the gauge needs chests 1..8; chest 8 is missing"},
        {"mission order off its position", "SevenDay_MissionList", first("order", "4"),
         "SevenDay_MissionList day 1: order 4 must equal its position 1"},
        {"key without its Japanese text", "Localization",
         [&](Json& rows) {
             // A single space and not an empty text, so a blank translation has to count as
             // missing too.
             for (auto& row : rows)
                 if (row["key"] == ballName) row["ja"] = " ";
         },
         "'" + ballName + "' has no ja text"},
    };
    // Without this baseline, an error already present in the content could satisfy a case below.
    ASSERT_TRUE(LoadAndValidate().empty()) << "the untouched copy must pass";
    const auto pristine = files;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the untouched tables, so an error can come only from its own edit.
        files = pristine;
        Edit(c.resource, c.change);
        const auto errors = LoadAndValidate();
        // Other errors may come along, since one edit can break several rules; only the expected
        // one has to be among them.
        EXPECT_NE(Joined(errors).find(c.expected), std::string::npos) << Joined(errors);
    }
}

}  // namespace
