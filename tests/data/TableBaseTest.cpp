/*
 * Tests the layer beneath the single tables: how one JSON cell becomes a value, which data errors
 * stop a load, and in what order the resources are read. Cell tests parse a one-row table
 * directly. Load tests go through the fixture, change one resource at a time and look at the
 * returned flag, the error text, the log and the tables left behind. Tables are static and the
 * manager is a singleton, so each case has to restore its starting state first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <variant>

#include "DataFixture.h"

namespace {

// Every reader against one cell: the value and whether the cell was reported.
TEST(TableBase, CellReaders) {
    enum Reader { Int, Long, Float, Double, Big, Str };
    struct Case {
        const char* cellJson;
        Reader reader;
        // Both integer readers compare as int64_t and both floating readers as double, while big
        // integers compare as decimal text. std::get throws when a case holds another type than
        // its reader expects, so the two must match.
        std::variant<int64_t, double, std::string> expected;
        bool logged;
    };
    // The rule behind the cases: an empty or null cell quietly gives -1, or an empty text for
    // strings, while a cell that does not parse gives 0 and one log entry. Spaces around a number
    // are ignored, but a cell of spaces alone is an error and not an empty cell. The string reader
    // keeps its spaces.
    const std::vector<Case> cases = {
        {R"(" 12 ")", Int, int64_t{12}, false},
        {R"("+7")", Int, int64_t{7}, false},
        {R"("-2147483648")", Int, int64_t{-2147483648LL}, false},
        {R"("2147483648")", Int, int64_t{0}, true},  // past int32
        {R"("12.5")", Int, int64_t{0}, true},
        {R"("1,000")", Int, int64_t{0}, true},
        {R"("abc")", Int, int64_t{0}, true},
        {R"("   ")", Int, int64_t{0}, true},
        {R"("")", Int, int64_t{-1}, false},
        {R"(null)", Int, int64_t{-1}, false},
        {R"(12)", Int, int64_t{12}, false},    // a bare number reads as its text
        {R"(12.0)", Int, int64_t{12}, false},  // an integral bare number stays readable by integer columns
        {R"("9000000000")", Long, int64_t{9000000000LL}, false},
        {R"("")", Long, int64_t{-1}, false},
        {R"("1e3")", Float, 1000.0, false},
        {R"(" -0.5 ")", Float, -0.5, false},
        {R"(".5")", Float, 0.5, false},
        {R"("1,5")", Float, 0.0, true},
        {R"("inf")", Float, 0.0, true},
        {R"("nan")", Float, 0.0, true},
        {R"("0x10")", Float, 0.0, true},
        {R"("")", Float, -1.0, false},
        {R"(0.25)", Float, 0.25, false},
        {R"("2.000000000000001")", Double, 2.000000000000001, false},
        {R"("")", Double, -1.0, false},
        {R"("123456789012345678901234567890")", Big, std::string("123456789012345678901234567890"), false},
        {R"("12.5")", Big, std::string("0"), true},
        {R"("")", Big, std::string("-1"), false},
        {R"(" text ")", Str, std::string(" text "), false},
        {R"(null)", Str, std::string(""), false},
        {R"(7)", Str, std::string("7"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cellJson);
        TableBase table;
        // The cell is pasted in as raw JSON, so a case can tell the quoted "12" from the bare
        // number 12.
        table.SetJsonParse("Cells", std::string(R"([{"v": )") + c.cellJson + "}]");
        // The capture starts after parsing, so the counts below belong to the cell read alone.
        LogCapture log;
        switch (c.reader) {
            case Int:
                EXPECT_EQ(table.GetData_Int(0, "v"), std::get<int64_t>(c.expected));
                break;
            case Long:
                EXPECT_EQ(table.GetData_Long(0, "v"), std::get<int64_t>(c.expected));
                break;
            case Float:
                EXPECT_FLOAT_EQ(table.GetData_Float(0, "v"), std::get<double>(c.expected));
                break;
            case Double:
                EXPECT_DOUBLE_EQ(table.GetData_Double(0, "v"), std::get<double>(c.expected));
                break;
            case Big:
                EXPECT_EQ(table.GetData_BigInt(0, "v").ToString(), std::get<std::string>(c.expected));
                break;
            case Str:
                EXPECT_EQ(table.GetData_String(0, "v"), std::get<std::string>(c.expected));
                break;
        }
        EXPECT_EQ(log.Count("Table : Cells , key : v , Order : 0"), c.logged ? 1 : 0);
        // The total is checked too, so an extra error with a different wording also fails the
        // case.
        EXPECT_EQ(log.errors.size(), c.logged ? 1u : 0u);
    }
}

TEST(TableBase, SplitsParenthesisedPairs) {
    // Semicolons separate the groups, colons the values within a group, and the parentheses are
    // dropped.
    auto parts = TableBase::SplitTrim_Value("(1:10);(2:20)");
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0], (std::vector<std::string>{"1", "10"}));
    EXPECT_EQ(parts[1], (std::vector<std::string>{"2", "20"}));
}

class LoadRules : public DataFixture {};

// What stops the load and what only falls back, each shown with one small change to the base data.
TEST_F(LoadRules, FatalErrorsStopTheLoadFallbacksDoNot) {
    // A row swaps or removes one resource, then names the expected error and an optional look at
    // the tables. The error is matched as part of the message, so a case may give only its
    // beginning. Row numbers in messages count from 0.
    struct Case {
        const char* name;
        const char* resource;
        std::optional<std::string> text;  // nullopt: the resource is missing
        const char* error;                // empty: the load succeeds
        std::function<void()> check;
    };
    using TM = TableManager;
    // The texts are copied into the list before the loop starts, so the base Define text stays
    // available when files is filled again.
    const std::vector<Case> cases = {
        {"base data loads whole", "Data/Define", files["Data/Define"], "",
         [] {
             // Gold_Dungeon is the last resource read, so a row in it shows that the load ran to
             // its end.
             EXPECT_EQ(TM::Data_Gold_Dungeon.infos.size(), 1u);
             EXPECT_EQ(TM::Data_EquipUp.infos.size(), 6u);
         }},
        {"missing resource only empties its table", "Data/Shop", std::nullopt, "",
         [] {
             EXPECT_TRUE(TM::Data_Shop.infos.empty());
             // Rows in a table read after Shop show that the load went on past the missing
             // resource.
             EXPECT_FALSE(TM::Data_Gold_Dungeon.infos.empty());
         }},
        {"unparsable cell reads 0 and the row stays", "Data/Level",
         R"([{"level": "1", "exp": "lots", "reward_gem": "5", "reward_energy": "5"}])", "",
         [] { EXPECT_EQ(TM::Data_Level.GetInfo(1)->exp, 0); }},
        {"missing column", "Data/Stage",
         R"([{"chapter": "1", "stage": "101", "name": "1", "map_idx": "1", "clear_reward_select": "1",
              "clear_reward_relic": "", "road_1": "relic", "road_2": "fire"}])",
         "Data/Stage, row 0, column \"road_3\": the column is missing",
         [] {
             EXPECT_FALSE(TM::Data_MonsterGroup.infos.empty());  // parsed before Stage
             // The case before this one loaded Ball in full, so its being empty now also shows
             // that a load clears old rows and does not leave them behind after a failure.
             EXPECT_TRUE(TM::Data_Ball.infos.empty());           // after it
             EXPECT_TRUE(TM::Data_Gold_Dungeon.infos.empty());
         }},
        {"repeated key in a unique table", "Data/Monster",
         R"([{"idx":"1","atk_type":"1","pos_type":"1","name":"a","atk_boundary":"1","move_value":"1","move_turn":"1",
              "atk_turn":"1","monster_hp":"1","monster_atk":"1","kill_coin":"1","kill_exp":"1","img":"a"},
             {"idx":"1","atk_type":"1","pos_type":"1","name":"b","atk_boundary":"1","move_value":"1","move_turn":"1",
              "atk_turn":"1","monster_hp":"1","monster_atk":"1","kill_coin":"1","kill_exp":"1","img":"b"}])",
         "Data/Monster, row 1, column \"idx\": repeated key 1",
         [] {
             ASSERT_NE(TM::Data_Monster.GetInfo(1), nullptr);  // the row before the bad one stays
             EXPECT_EQ(TM::Data_Monster.GetInfo(1)->name, "a");
         }},
        {"repeated level within one upgrade slot", "Data/EquipUp_Cap",
         R"([{"level":"1","price_coin":"1","price_scroll":"1","value_normal":"1","value_great":"1","value_rare":"1",
              "value_elite":"1","value_elite1":"1","value_elite2":"1","value_ancient":"1"},
             {"level":"1","price_coin":"1","price_scroll":"1","value_normal":"1","value_great":"1","value_rare":"1",
              "value_elite":"1","value_elite1":"1","value_elite2":"1","value_ancient":"1"}])",
         "Data/EquipUp_Cap, row 1, column \"level\": repeated key 1", nullptr},
        {"repeated key in a group table is normal", "Data/MonsterGroup",
         R"([{"stage":"101","monster_idx":"1","position":"1"},{"stage":"101","monster_idx":"1","position":"2"}])",
         "", [] { EXPECT_EQ(TM::Data_MonsterGroup.GetStageInfos(101)->size(), 2u); }},
        {"malformed JSON", "Data/Ball", R"([{"idx": "1",)", "Data/Ball: malformed JSON", nullptr},
        {"number too large for a double", "Data/Stage", R"([{"chapter": 1.5e+9999}])",
         "Data/Stage: malformed JSON", nullptr},
        {"not an array", "Data/Relic", R"({"idx": "1"})", "Data/Relic: the text is not a JSON array",
         nullptr},
        {"nested cell", "Data/Ability", R"([{"type": "1", "text": ["a"], "icon": ""}])",
         "Data/Ability, row 0, column \"text\": the cell is not a plain value", nullptr},
        {"row that is not an object", "Data/Chapter", R"([1])",
         "Data/Chapter, row 0: the row is not a JSON object", nullptr},
        {"malformed date", "Data/Time", R"([{"idx": "shop_s_pack", "value": "01-03-2024"}])",
         "Data/Time, row 0, column \"value\": \"01-03-2024\" is neither",
         [] {
             // Time is read directly after Define, so a bad date leaves the defines filled and the
             // tables that follow empty.
             EXPECT_FALSE(TM::Data_Define.infos.empty());
             EXPECT_TRUE(TM::Data_Level.infos.empty());
         }},
        {"malformed localization", "Data/Localization", R"({)", "Data/Localization", nullptr},
        {"number too large in the localization", "Data/Localization", R"([{"key": "a", "en": -1e400}])",
         "Data/Localization", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Called again by hand to read the base files back in, which undoes the resource that the
        // previous case replaced or erased.
        SetUp();
        if (c.text)
            files[c.resource] = *c.text;
        else
            files.erase(c.resource);
        // A load skips the localization while one is loaded, so without this the two malformed
        // localization cases would never have their text read.
        LocalizationManager::Instance().ReloadLocalizationData("en");  // as on a fresh start
        // Created after the reload above, which meets the malformed localization texts as well.
        // Its messages would otherwise disturb the exact counts below.
        LogCapture log;
        bool ok = Load();
        std::string expectedError = c.error;
        EXPECT_EQ(ok, expectedError.empty());
        EXPECT_EQ(afterLoadRan, ok);  // atlases and audio only after a whole load
        if (!expectedError.empty()) {
            EXPECT_NE(TableManager::Instance().GetLoadError().find(expectedError), std::string::npos)
                << TableManager::Instance().GetLoadError();
            EXPECT_EQ(log.Count(expectedError), 1);  // logged too, not only returned
        } else {
            // The manager is shared by the cases, so this also shows that a successful load clears
            // the error left by a failed one.
            EXPECT_EQ(TableManager::Instance().GetLoadError(), "");
        }
        if (!c.text) {
            // Adding 5 skips "Data/", because the log names the table without its folder:
            // "Data/Shop" is logged as "Shop".
            EXPECT_EQ(log.Count(std::string("Data Load Fail _ ") + (c.resource + 5)), 1);
        }
        // Cases with nullptr hold an empty std::function, and calling one of those would throw.
        if (c.check) c.check();
    }
}

TEST_F(LoadRules, TwentyEightResourcesInOrder) {
    std::vector<std::string> asked;
    // Takes the fixture's source so the recorder below can wrap it and still deliver the real
    // texts.
    auto inner = Source();
    auto& tm = TableManager::Instance();
    // A first complete load, so the recorded one starts from a finished state with the remote
    // values, language and preference store already set.
    ASSERT_TRUE(Load());
    tm.SetTextSource([&](const std::string& path) {
        asked.push_back(path);
        return inner(path);
    });
    // Called directly because Load would put the plain source back and nothing would be recorded.
    ASSERT_TRUE(tm.StartLoadTableData());
    const std::vector<std::string>& order = TableManager::TableResources();
    ASSERT_EQ(order.size(), 28u);
    // A set drops duplicates, so equal sizes mean that no resource is listed twice.
    EXPECT_EQ(std::set<std::string>(order.begin(), order.end()).size(), order.size());
    // The fixed order: the constants first, the equipment upgrades in slot order, the gold dungeon last.
    EXPECT_EQ(order.front(), "Define");
    EXPECT_EQ(order[1], "Time");
    EXPECT_EQ(order.back(), "Gold_Dungeon");
    // Takes the six names before the last one, indices 21 to 26 of the 28. The equipment upgrades
    // must stay in slot order, since a slot number selects its table.
    const std::vector<std::string> upgrades(order.end() - 7, order.end() - 1);
    EXPECT_EQ(upgrades, (std::vector<std::string>{"EquipUp_Weapon", "EquipUp_Gloves", "EquipUp_NeckLace",
                                                  "EquipUp_Cap", "EquipUp_Armor", "EquipUp_Shoes"}));
    std::vector<std::string> expected;
    for (const auto& name : order) expected.push_back("Data/" + name);
    EXPECT_EQ(asked, expected);  // the localization is already loaded, so only the tables are read
    // This is the second load in the test, so 28 and not 56 shows that the list is rebuilt on each
    // load and not appended to.
    EXPECT_EQ(tm.tableList.size(), 28u);
}

}  // namespace
