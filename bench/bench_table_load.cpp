// The whole design-data load against the bare cost of reading and parsing the same JSON files (the shipped
// assets, or a generated set of the same size while they do not exist).
#include "BuildPaths.h"
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/TableManager.h"
#include "engine/Log.h"

namespace {

using Row = std::vector<std::pair<std::string, std::string>>;

// Writes the rows as a JSON array with one object per row. The ordered JSON type keeps the columns
// in the order the Row lists them.
void WriteTable(const std::string& dir, const std::string& name, const std::vector<Row>& rows) {
    nlohmann::ordered_json doc = nlohmann::ordered_json::array();
    for (const auto& row : rows) {
        nlohmann::ordered_json obj;
        // Each value is stored as a JSON string, numbers included, so the loader has to convert
        // them. A column named twice in a row would keep the later value.
        for (const auto& [k, v] : row) obj[k] = v;
        doc.push_back(obj);
    }
    std::ofstream(dir + "/" + name + ".json") << doc.dump(1);
}

// Short form for the many numeric cells below, which have to be strings to fit in a Row.
std::string S(long long v) {
    return std::to_string(v);
}

// A data set of the shipped game's size, for as long as assets/Data does not exist.
std::string GenerateData() {
    // The folder name is fixed, so a later run overwrites the same files instead of leaving
    // another set behind.
    std::string root = (std::filesystem::temp_directory_path() / "peg_bench_tables").string();
    std::string dir = root + "/Data";
    std::filesystem::create_directories(dir);
    std::vector<Row> rows;
    // Builds and writes one table. make gets the zero-based row index, and the shared rows vector
    // is cleared first so that no row of the previous table leaks into this one.
    auto table = [&](const std::string& name, int count, auto make) {
        rows.clear();
        for (int i = 0; i < count; ++i) rows.push_back(make(i));
        WriteTable(dir, name, rows);
    };
    // Keys run from str_key_0 to str_key_449. The {0} is written literally, as a placeholder
    // within the text.
    table("Localization", 450, [](int i) {
        return Row{{"key", "str_key_" + S(i)},
                   {"ko", "한국어 텍스트 {0} " + S(i)},
                   {"en", "English text {0} " + S(i)},
                   {"ja", "日本語のテキスト {0} " + S(i)}};
    });
    table("Define", 33, [](int i) { return Row{{"idx", "define_" + S(i)}, {"value", S(i * 3)}}; });
    table("Time", 1, [](int) { return Row{{"idx", "shop_s_pack"}, {"value", "2030-12-31-23-59-59"}}; });
    // Levels count from 1 while exp counts from 0: level 1 has exp 0 and level 60 has 5900.
    table("Level", 60, [](int i) {
        return Row{{"level", S(i + 1)}, {"exp", S(100 * i)}, {"reward_gem", "10"}, {"reward_energy", "5"}};
    });
    // Indices 1 to 50, the range MonsterGroup draws from; pos_type alternates between 1 and 2.
    table("Monster", 50, [](int i) {
        return Row{{"idx", S(i + 1)},     {"atk_type", "1"},     {"pos_type", S(1 + i % 2)},
                   {"name", "Monster"},   {"atk_boundary", "1"}, {"move_value", "1"},
                   {"move_turn", "1"},    {"atk_turn", "2"},     {"monster_hp", S(30 + i)},
                   {"monster_atk", "5"},  {"kill_coin", "3"},    {"kill_exp", "2"},
                   {"img", "mon_" + S(i)}};
    });
    // Four rows per stage cover stages 101 to 200, the same ones the Stage table lists. Row 5 puts
    // monster 6 at position 5 of stage 102.
    table("MonsterGroup", 400, [](int i) {
        return Row{{"stage", S(101 + i / 4)}, {"monster_idx", S(1 + i % 50)}, {"position", S(i % 7)}};
    });
    // Twenty stages for each of the five chapters, the last of each named 999. Row 19 is chapter
    // 1, stage 120, name 999, and its road_1 leads to stage_121.
    table("Stage", 100, [](int i) {
        return Row{{"chapter", S(1 + i / 20)},
                   {"stage", S(101 + i)},
                   {"name", S(i % 20 == 19 ? 999 : i)},
                   {"map_idx", S(1 + i % 30)},
                   {"clear_reward_select", "1"},
                   {"clear_reward_relic", ""},
                   {"road_1", "stage_" + S(102 + i)},
                   {"road_2", "relic"},
                   {"road_3", "fire"}};
    });
    // The fixed columns come first, then the loop adds four numbered columns for each n from 1 to
    // 3. Ball 4 at n = 2 gets atk_2 20, cri_2 40 and the text key str_ball_desc_4_2.
    table("Ball", 18, [](int i) {
        Row r{{"idx", S(i)},           {"chapter_limit", "1"}, {"name", "str_ball_" + S(i)},
              {"img", "Ball_" + S(i)}, {"mass", "1.0"},        {"gravity", "1.2"},
              {"bounce", "0.6"},       {"friction", "0.1"},    {"scale", "1"},
              {"ratio", "10"},         {"force", "350"}};
        for (int n = 1; n <= 3; ++n) {
            r.push_back({"atk_" + S(n), S(10 * n)});
            r.push_back({"cri_" + S(n), S(20 * n)});
            r.push_back({"abil_value_" + S(n), S(n)});
            r.push_back({"abil_text_" + S(n), "str_ball_desc_" + S(i) + "_" + S(n)});
        }
        return r;
    });
    // Relic indices and their abil_type both run from 101 to 125, which lies inside the types 101
    // to 180 of the Ability table.
    table("Relic", 25, [](int i) {
        return Row{{"idx", S(101 + i)},      {"name", "str_relic_" + S(i)},
                   {"img", "Relic_" + S(i)}, {"abil_type", S(101 + i)},
                   {"value", "10"},          {"ratio", "10"}};
    });
    table("Ability", 80, [](int i) {
        return Row{{"type", S(101 + i)}, {"text", "str_ability_" + S(i)}, {"icon", ""}};
    });
    // Chapters 1 to 5, matching the chapter numbers computed for the Stage rows.
    table("Chapter", 5, [](int i) {
        return Row{{"chapter", S(i + 1)},
                   {"energy_value", "5"},
                   {"first_clear_exp", "100"},
                   {"clear_exp", "20"},
                   {"clear_scroll", "2"},
                   {"name", "str_ch"},
                   {"img", "BG"},
                   {"offline_coin", "10"},
                   {"offline_exp", "5"},
                   {"offline_scroll", "600"},
                   {"offline_equip", "1800"},
                   {"offline_equip_random_group", "1"},
                   {"fast_offline_equip_value", "2"}};
    });
    // Three boxes, 101 to 103, with 20 rows each that share the idx. The reward_idx cycles through
    // 101 to 130, the indices generated for Equipment.
    table("Box", 60, [](int i) {
        return Row{{"idx", S(101 + i / 20)},
                   {"reward_type", "3"},
                   {"reward_idx", S(101 + i % 30)},
                   {"reward_grade", S(1 + i % 4)},
                   {"ratio", "5"}};
    });
    table("Shop", 14, [](int i) {
        return Row{{"idx", S(201 + i)},   {"reward_type", "2"}, {"reward_idx", "101"},
                   {"reward_value", "1"}, {"price_type", "0"},  {"price_value", "100"},
                   {"purchase_key", ""},  {"img", "i"},         {"name", "n"}};
    });
    table("ShopDaily", 6, [](int i) {
        return Row{{"idx", S(i + 1)},
                   {"reward_type", "0"},
                   {"reward_idx", "1"},
                   {"reward_value_min", "1"},
                   {"reward_value_max", "2"}};
    });
    // Six groups of ten rows: row 25 belongs to idx 3 and has reward_idx 126.
    table("Random", 60, [](int i) {
        return Row{{"idx", S(1 + i / 10)}, {"reward_type", "3"},       {"reward_idx", S(101 + i % 30)},
                   {"reward_grade", "1"},  {"price_type", "0"},        {"price_value", "50"},
                   {"ratio", "10"},        {"name", "str_random_name"}};
    });
    // Each pack carries its four rewards as numbered columns of one row, r_type_1 to r_value_4,
    // rather than as separate rows.
    table("ShopChapterPack", 5, [](int i) {
        Row r{{"idx", S(i + 1)}, {"name", "str_pack"}, {"frame_img", "f"}, {"purchase_key", ""}};
        for (int n = 1; n <= 4; ++n) {
            r.push_back({"r_type_" + S(n), "0"});
            r.push_back({"r_idx_" + S(n), "0"});
            r.push_back({"r_value_" + S(n), "100"});
        }
        return r;
    });
    // Seven days of five missions. Row 7 is day 2, order 3, quest_type 3.
    table("SevenDay_MissionList", 35, [](int i) {
        return Row{{"day", S(1 + i / 5)},   {"quest_type", S(1 + i % 5)}, {"value1", "3"},
                   {"order", S(1 + i % 5)}, {"reward_gem", "10"},         {"reward_point", "20"}};
    });
    // Two rewards for each of eight orders, told apart by reward_idx 0 and 1. Row 5 is order 3 at
    // 300 points with reward_idx 1.
    table("SevenDay_Reward", 16, [](int i) {
        return Row{{"order", S(1 + i / 2)},  {"point", S(100 * (1 + i / 2))}, {"reward_type", "0"},
                   {"reward_idx", S(i % 2)}, {"reward_grade", "1"},           {"reward_value", "50"}};
    });
    table("SkillTree_Type", 6, [](int i) {
        return Row{{"idx", S(i + 1)},    {"abil_type", S(i + 1)}, {"value", "2"},
                   {"lv_max", "10"},     {"ratio", "10"},         {"img", "s"},
                   {"desc", "str_skill"}};
    });
    // The level limit rises every second row: orders 1 and 2 have limit 1, orders 3 and 4 have
    // limit 2. The price is 100 times the order.
    table("SkillTree_Level", 60, [](int i) {
        return Row{{"order", S(i + 1)}, {"limit_lv", S(1 + i / 2)}, {"price_coin", S(100 * (i + 1))}};
    });
    // Levels start at 2, so the 40 rows end at level 41.
    table("Gempass", 40, [](int i) {
        return Row{{"level", S(i + 2)}, {"r_idx_1", "0"},    {"r_idx_2", "0"},     {"r_idx_3", "1"},
                   {"r_value_1", "10"}, {"r_value_2", "20"}, {"r_value_3", "1000"}};
    });
    // equip_type cycles through 0 to 5; the first three belong to type 1 and the others to type 2.
    // Row 10 is idx 111, equip_type 4, type 2. Most ability columns are empty strings, so the load
    // also meets blank cells.
    table("Equipment", 30, [](int i) {
        return Row{{"grade_type", "1"},      {"grade_value", "0"}, {"type", S(i % 6 < 3 ? 1 : 2)},
                   {"equip_type", S(i % 6)}, {"idx", S(101 + i)},  {"img", "e"},
                   {"name", "str_equip"},    {"a_g_2_t", "6"},     {"a_g_2_v", "5"},
                   {"a_g_3_t", ""},          {"a_g_3_v", ""},      {"a_g_4_t", ""},
                   {"a_g_4_v", ""},          {"a_g_7_t", ""},      {"a_g_7_v", ""}};
    });
    // Six files of 80 rows, one per slot, with the slot name completing the file name. All have
    // the same numbers: row 10 is level 11 with price_coin 1000 and value_rare 30.
    for (const char* slot : {"Weapon", "Gloves", "NeckLace", "Cap", "Armor", "Shoes"}) {
        table(std::string("EquipUp_") + slot, 80, [](int i) {
            return Row{{"level", S(i + 1)},        {"price_coin", S(100 * i)}, {"price_scroll", S(i)},
                       {"value_normal", S(i)},     {"value_great", S(2 * i)},  {"value_rare", S(3 * i)},
                       {"value_elite", S(4 * i)},  {"value_elite1", S(5 * i)}, {"value_elite2", S(6 * i)},
                       {"value_ancient", S(7 * i)}};
        });
    }
    table("Gold_Dungeon", 1, [](int) {
        return Row{{"level", "1"},   {"name", "n"},   {"bg", "b"},        {"map_idx", "1"},
                   {"mon_idx", "1"}, {"mon_hp", "1"}, {"base_gold", "1"}, {"hp_gold", "1"}};
    });
    return root;
}

// Picks the data folder on the first call and keeps it for the process, so both benchmarks read
// the same files. They call it before their timed loops, which keeps the generation out of the
// measurements.
const std::string& Root() {
    static const std::string root = [] {
        std::string assets = PEG_SOURCE_ASSETS;
        // Both choices are a folder that contains Data, so callers build their paths the same way
        // for either.
        return std::filesystem::is_directory(assets + "/Data") ? assets : GenerateData();
    }();
    return root;
}

// The baseline for WholeTableLoad: the same tables read and parsed one after another, with no
// conversion into the game's own structures.
void BareReadAndParse(benchmark::State& state) {
    const std::string& root = Root();
    for (auto _ : state) {
        size_t rows = 0;
        std::vector<std::string> names = TableManager::TableResources();
        // WholeTableLoad loads the localization through its own manager, so it is added to the
        // list here to keep the two workloads comparable.
        names.insert(names.begin(), "Localization");
        for (const std::string& name : names) {
            std::ifstream file(root + "/Data/" + name + ".json", std::ios::binary);
            std::ostringstream text;
            text << file.rdbuf();
            // A file that cannot be opened leaves the text empty, and parsing empty text throws,
            // so a missing table ends the run instead of making the baseline look faster.
            rows += nlohmann::json::parse(text.str()).size();
        }
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BareReadAndParse)->Unit(benchmark::kMillisecond);

// Times the real load path, localization first and then the tables, on one TableManager instance
// that is reused from round to round.
void WholeTableLoad(benchmark::State& state) {
    const std::string& root = Root();
    // Silences the log so that printing is not part of the measured time; the sink is reset after
    // the loop.
    engine::SetLogSink([](engine::LogLevel, std::string_view) {});
    auto& tm = TableManager::Instance();
    tm.SetTextSource(TableManager::FileSource(root));
    for (auto _ : state) {
        // The localization is read again every round, as on a fresh start.
        LocalizationManager::Instance().ReloadLocalizationData("en");
        if (!tm.StartLoadTableData()) state.SkipWithError(tm.GetLoadError().c_str());
        // Uses a result of the load, so the compiler has to treat the filled table as needed.
        benchmark::DoNotOptimize(TableManager::Data_Stage.infos.size());
    }
    engine::SetLogSink(nullptr);
}
BENCHMARK(WholeTableLoad)->Unit(benchmark::kMillisecond);

}  // namespace
