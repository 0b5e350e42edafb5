#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "battle/GameScene.h"
#include "core/PopupManager.h"
#include "data/TableManager.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "lobby/Item_Equip.h"
#include "lobby/Lobby.h"
#include "lobby/Lobby_InvenInfo.h"
#include "lobby/Lobby_SkillInfo.h"
#include "popups/Popup_EquipDowngrade.h"
#include "popups/Popup_EquipInfo.h"
#include "popups/Popup_EquipMerge.h"
#include "profile/ProfileSetup.h"
#include "profile/UserData.h"
#include "support/GameSceneFixture.h"
#include "support/KillLoop.h"

namespace fs = std::filesystem;

namespace {

// What the equipment and skill actions change, as one line: the wallet's gold, the scrolls, the skill
// levels and every item with where it is. Two profiles with equal lines hold the same things.
std::string Ledger(UserData& u) {
    std::ostringstream s;
    s << "gold " << u.GetGoods(E_GOODS::GOLD) << " scrolls";
    for (int k = 0; k < 6; ++k) s << ' ' << u.EquipData().GetScroll(k);
    s << " skills " << u.SkillData().GetSkillData_1_Count() << ':';
    for (int k = 1; k <= 6; ++k) s << ' ' << u.SkillData().GetSkillData_1(k);
    std::vector<std::string> items;
    for (int slot = 0; slot < 6; ++slot)
        if (auto item = u.EquipData().GetEquip(static_cast<E_EQUIP_ORDER>(slot)))
            items.push_back("slot" + std::to_string(slot) + '=' + std::to_string(item->GetIdx()) + '/' +
                            std::to_string(item->GetGrade()) + '/' + std::to_string(item->GetLevel()) +
                            (item->IsEquip() ? "" : "!unflagged"));
    for (const auto& item : u.EquipData().GetInvenList())
        items.push_back("inv=" + std::to_string(item->GetIdx()) + '/' + std::to_string(item->GetGrade()) + '/' +
                        std::to_string(item->GetLevel()) + (item->IsEquip() ? "!flagged" : ""));
    std::sort(items.begin(), items.end());
    s << " items";
    for (const std::string& i : items) s << ' ' << i;
    return s.str();
}

// Items held, as counted in a ledger line.
int ItemCount(const std::string& ledger) {
    int n = 0;
    for (size_t at = ledger.find(" items"); (at = ledger.find('=', at + 1)) != std::string::npos;) ++n;
    return n;
}

int64_t GoldOf(const std::string& ledger) {
    return std::stoll(ledger.substr(5));
}

fs::path TempDir() {
    char pattern[] = "/tmp/peg_equip_crash_XXXXXX";
    return mkdtemp(pattern) ? fs::path(pattern) : fs::path();
}

// What each action may do to the number of items held and to the gold.
struct Effect {
    const char* action;
    std::vector<int> itemChanges;  // empty: any even change of none or fewer
    int goldSign;                  // -1 spends or nothing, 0 leaves it, 1 refunds or nothing
};
const std::vector<Effect> kEffects = {
    {"topup", {3}, 0},    {"equip", {0}, 0},  {"unequip", {0}, 0},     {"levelup", {0}, -1},
    {"reset", {0}, 1},    {"skill", {0}, -1}, {"merge", {-1, -2}, 1},  {"mergeall", {}, 1},
};

void ExpectFits(const std::string& action, const std::string& before, const std::string& after) {
    SCOPED_TRACE(action + "\nbefore " + before + "\nafter  " + after);
    EXPECT_EQ(after.find('!'), std::string::npos) << "an item is both worn and in the bag, or flagged wrongly";
    const auto effect = std::find_if(kEffects.begin(), kEffects.end(),
                                     [&](const Effect& e) { return action == e.action; });
    ASSERT_NE(effect, kEffects.end());
    const int items = ItemCount(after) - ItemCount(before);
    const int64_t gold = GoldOf(after) - GoldOf(before);
    const auto& allowed = effect->itemChanges;
    const bool itemsFit = allowed.empty() ? items <= 0 && items % 2 == 0
                                          : std::find(allowed.begin(), allowed.end(), items) != allowed.end();
    EXPECT_TRUE(itemsFit) << "items changed by " << items;
    EXPECT_TRUE(effect->goldSign == 0 ? gold == 0 : gold * effect->goldSign >= 0) << "gold changed by " << gold;
}

// Equipment and skill actions played by a child on the real game and its SQLite profile through the screens'
// own handlers, the child killed at random moments and the game started again on what it left. The child
// reports each action's intended ledger before the commit ("P") and after it ("D"); every restart must find
// exactly the ledger of the last committed action, or of the one whose commit was cut off.
class CrashMidEquipmentActionTest : public testing_support::GameSceneTest {
  protected:
    void SetUp() override {}
    void TearDown() override {}

    static void Report(int fd, const std::string& line) {
        if (write(fd, line.data(), line.size()) != static_cast<ssize_t>(line.size())) _exit(5);
    }

    // The game started on the file, in the lobby. A fresh profile is first given a played game, a level, gold,
    // scrolls and items, committed before the first report.
    void Launch(const fs::path& file) {
        GameSceneTest::SetUp();
        DrawOnlyScreenshots();
        std::string error;
        auto store = engine::SqlitePreferenceStore::Open(file, error);
        if (!store) _exit(2);
        engine::Prefs::Install(std::move(store));
        GameScene* game = StartAccepted();
        if (!game) _exit(3);
        UserData& u = UserData::Instance();
        if (u.StageData().GetStage() == 0) return;  // played before: the lobby
        u.StageData().RemoveStageData();
        u.SetLevel(30);
        u.SetGoods(E_GOODS::GOLD, 2'000'000);
        for (int k = 0; k < 6; ++k) u.EquipData().SetScroll(k, 400);
        for (int copy = 0; copy < 9; ++copy) u.EquipData().AddInven(copy < 6 ? 101 : 201, 1, 1);
        if (!engine::Prefs::Flush()) _exit(3);
        UserData::ResetInstance();
        if (!engine::Scene::Load("GameScene", &error)) _exit(3);
        game = GameScene::Instance();
        if (!game || !FramesUntil([game] { return game->isLoadComplete; })) _exit(3);
    }

    // One action chosen at random, done as a tap would do it; "" when the chosen one had nothing to act on.
    std::string Act(Lobby& lobby, PopupManager& pm, std::mt19937& rng) {
        auto pick = [&rng](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
        UserData& u = UserData::Instance();
        Lobby_InvenInfo& tab = *lobby.lobby_inven;
        tab.SetInfo();
        std::vector<Item_Equip*> owned;
        for (const auto* tiles : {&tab.GetEquipTiles(), &tab.GetInvenTiles()})
            for (const auto& t : *tiles)
                if (t && !t->IsBeen() && t->gameObject()->activeSelf()) owned.push_back(t.Get());
        switch (pick(8)) {
            case 0:
                if (u.EquipData().GetInvenList().size() >= 8) return "";
                for (int copy = 0; copy < 3; ++copy) u.EquipData().AddInven(pick(2) ? 101 : 201, 1, 1);
                return "topup";
            case 1:
            case 2:
            case 3:
            case 4: {
                if (owned.empty()) return "";
                Item_Equip* tile = owned[pick(owned.size())];
                pm.ShowPopup_EquipInfo(tile);
                auto* card = pm.FindPopup<Popup_EquipInfo>();
                if (!card) _exit(6);
                switch (pick(3)) {
                    case 0:
                        card->OnClick_LevelUp();
                        return "levelup";
                    case 1:
                        if (tile->GetData()->IsEquip()) {
                            card->OnClick_UnEquip();
                            return "unequip";
                        }
                        card->OnClick_Equip();
                        return "equip";
                    default: {
                        if (tile->GetLevel() <= 1) return "";
                        card->OnClick_Refund();
                        auto* reset = pm.FindPopup<Popup_EquipDowngrade>();
                        if (!reset) _exit(7);
                        reset->OnClick_Refund();
                        return "reset";
                    }
                }
            }
            case 5:
            case 6: {
                pm.ShowPopup_EquipMerge();
                auto* merge = pm.FindPopup<Popup_EquipMerge>();
                if (!merge) _exit(8);
                if (pick(2) == 0) {
                    merge->OnClick_AllMerge();
                    return "mergeall";
                }
                // A base of grade 1 to 3 and two copies of it.
                std::vector<Item_Equip*> cells;
                for (const auto& c : merge->list) cells.push_back(c.Get());
                for (Item_Equip* base : cells) {
                    if (base->GetGrade() > 3) continue;
                    std::vector<Item_Equip*> same;
                    for (Item_Equip* c : cells)
                        if (c != base && c->GetIdx() == base->GetIdx() && c->GetGrade() == base->GetGrade())
                            same.push_back(c);
                    if (same.size() < 2) continue;
                    merge->SelectItem(base);
                    merge->SelectItem(same[0]);
                    merge->SelectItem(same[1]);
                    merge->OnClick_Merge();
                    return "merge";
                }
                return "";
            }
            default:
                lobby.lobby_skill->OnClick_Skill1_LevelUp();
                return "skill";
        }
    }

    [[noreturn]] void PlayUntilKilled(const fs::path& file, uint64_t seed, int fd) {
        Launch(file);
        Frames(30);
        Lobby* lobby = Lobby::Find();
        PopupManager* pm = PopupManager::Instance();
        if (!lobby || !pm || !lobby->lobby_inven || !lobby->lobby_skill) _exit(4);
        Report(fd, "xL|" + Ledger(UserData::Instance()) + "\n");
        std::mt19937 rng(static_cast<std::mt19937::result_type>(seed));
        for (;;) {
            const std::string action = Act(*lobby, *pm, rng);
            const std::string ledger = Ledger(UserData::Instance());
            if (!action.empty()) Report(fd, "P" + action + "|" + ledger + "\n");
            if (!engine::Prefs::Flush()) _exit(9);
            if (!action.empty()) Report(fd, "D\n");
            pm->HideAllPopup();
            Frames(2);
        }
    }

    // Runs one child until it is killed; its report lines in order.
    std::vector<std::string> Round(const fs::path& file, uint64_t seed, std::mt19937& rng) {
        std::string reported;
        const std::string failure = testing_support::KillAtRandom(
            [&](int fd) { PlayUntilKilled(file, seed, fd); }, rng, 1'500'000, &reported);
        EXPECT_EQ(failure, "");
        std::vector<std::string> lines;
        std::istringstream in("x" + reported);  // the ready byte was read by the kill loop
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
};

TEST_F(CrashMidEquipmentActionTest, EveryRestartFindsTheLastCommittedActionWhole) {
    const fs::path dir = TempDir();
    ASSERT_FALSE(dir.empty());
    const fs::path file = dir / "profile.db";
    std::mt19937 rng(20261228);
    std::set<std::string> actions;
    std::string committed, cutOff;  // the last ledger committed, and one whose commit may have been cut off
    const int kills = testing_support::CrashKills(6);
    for (int round = 0; round <= kills; ++round) {
        SCOPED_TRACE("restart " + std::to_string(round));
        const std::vector<std::string> lines = Round(file, 500 + static_cast<uint64_t>(round), rng);
        ASSERT_FALSE(lines.empty());
        const std::string loaded = lines.front().substr(lines.front().find('|') + 1);
        EXPECT_EQ(loaded.find('!'), std::string::npos) << loaded;
        if (round > 0) {
            EXPECT_TRUE(loaded == committed || loaded == cutOff)
                << "loaded    " << loaded << "\ncommitted " << committed << "\ncut off   " << cutOff;
        }
        committed = cutOff = loaded;
        for (size_t i = 1; i < lines.size(); ++i) {
            const std::string& line = lines[i];
            if (line == "D") {
                committed = cutOff;
            } else if (line.size() > 1 && line[0] == 'P') {
                const std::string action = line.substr(1, line.find('|') - 1);
                const std::string after = line.substr(line.find('|') + 1);
                ExpectFits(action, cutOff, after);
                actions.insert(action);
                cutOff = after;
            }
        }
        if (HasFailure()) break;
    }
    EXPECT_GE(actions.size(), 5u) << "the children got through most kinds of action between the kills";
    fs::remove_all(dir);
}

}  // namespace
