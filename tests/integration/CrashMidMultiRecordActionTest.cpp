#include <sqlite3.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>

#include "BuildPaths.h"
#include "RealGameFixture.h"
#include "battle/GameScene.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "profile/SaveBundle.h"
#include "profile/Save_AchieveData.h"
#include "profile/Save_EquipData.h"
#include "profile/Save_GameTimeData.h"
#include "profile/Save_OfflineData.h"
#include "profile/Save_SevenMissionData.h"
#include "profile/Save_ShopData.h"
#include "profile/Save_SkillData.h"
#include "profile/Save_UserData.h"
#include "profile/Save_UserStageData.h"
#include "profile/SavedRecord.h"
#include "support/GameSceneFixture.h"
#include "support/KillLoop.h"
#include "support/RunPilot.h"

namespace fs = std::filesystem;

namespace {

using Texts = std::map<std::string, std::string, std::less<>>;

fs::path TempDir() {
    char pattern[] = "/tmp/peg_crash_XXXXXX";
    return mkdtemp(pattern) ? fs::path(pattern) : fs::path();
}

std::unique_ptr<engine::SqlitePreferenceStore> OpenStore(const fs::path& file) {
    std::string error;
    auto store = engine::SqlitePreferenceStore::Open(file, error);
    EXPECT_NE(store, nullptr) << error;
    return store;
}

// The nine records as stored ("" when absent).
Texts StoredRecords(engine::PreferenceStore& store) {
    Texts texts;
    for (std::string_view key : SaveBundle::Keys()) texts[std::string(key)] = store.GetString(key);
    return texts;
}

template <class T>
void ExpectReads(const Texts& texts) {
    const std::string& text = texts.at(std::string(T::Key));
    if (text.empty()) return;
    std::string error;
    EXPECT_TRUE(SavedRecord::FromText<T>(text, error)) << T::Key << ": " << error << "\n" << text;
}

// After a kill: SQLite finds the file sound, and every stored record reads.
void ExpectIntact(const fs::path& file) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "ok");
    sqlite3_finalize(st);
    sqlite3_close(db);
    auto store = OpenStore(file);
    ASSERT_NE(store, nullptr);
    const Texts texts = StoredRecords(*store);
    ExpectReads<Save_UserData>(texts);
    ExpectReads<Save_GameTimeData>(texts);
    ExpectReads<Save_OfflineData>(texts);
    ExpectReads<Save_UserStageData>(texts);
    ExpectReads<Save_EquipData>(texts);
    ExpectReads<Save_SkillData>(texts);
    ExpectReads<Save_ShopData>(texts);
    ExpectReads<Save_SevenMissionData>(texts);
    ExpectReads<Save_AchieveData>(texts);
}

// Profile actions that write more than one record, each in one frame (then the frame's commit), repeated
// by a child that is killed at random moments. After each kill the profile is loaded again and checked.
class CrashMidMultiRecordActionTest : public RealGameTest {
  protected:
    void SetUp() override {
        RealGameTest::SetUp();
        dir = TempDir();
        ASSERT_FALSE(dir.empty());
        file = dir / "profile.db";
    }
    void TearDown() override {
        ProfileSetup::Unbind();
        fs::remove_all(dir);
        RealGameTest::TearDown();
    }

    // Loads the stored profile into UserData (bound to the returned store).
    std::unique_ptr<engine::SqlitePreferenceStore> LoadProfile() {
        auto store = OpenStore(file);
        if (!store) return store;
        ProfileSetup::BindToGame(*store);
        UserData::ResetInstance();
        user().Load_AllData();
        return store;
    }

    // Runs `action` (one frame's writes) in a child until it is killed, `kills` times; `check` runs on
    // the reloaded profile after each kill.
    void KillRepeatedly(int kills, const std::function<void()>& action, const std::function<void()>& check) {
        std::mt19937 rng(20261227);
        for (int round = 0; round < kills; ++round) {
            SCOPED_TRACE("kill " + std::to_string(round));
            const std::string failure = testing_support::KillAtRandom(
                [&](int ready) {
                    auto store = LoadProfile();
                    if (!store) _exit(2);
                    action();
                    if (!store->Flush() || write(ready, "x", 1) != 1) _exit(3);
                    for (;;) {
                        action();
                        store->Flush();
                    }
                },
                rng, 3000);
            ASSERT_EQ(failure, "");
            ExpectIntact(file);
            {
                auto store = LoadProfile();
                ASSERT_NE(store, nullptr);
                check();
                ProfileSetup::Unbind();
            }
            if (HasFatalFailure()) return;
        }
    }

    fs::path dir, file;
};

// A chapter cleared: the run starts (the run record, a counter), then its clear grants gold, experience
// and a scroll and removes the run record. A clear is paid exactly when its run record is gone.
TEST_F(CrashMidMultiRecordActionTest, AClearIsPaidOnceAndOnlyWithItsRunRecordGone) {
    constexpr int kGold = 100;
    bool started = false;
    auto action = [&] {
        UserData& u = user();
        if (!started) {
            u.StageData().StartNewStage(1, 101, false);
            u.SkillData().AddSkillData_1_Count(1);
        } else {
            u.AddExp(5);
            u.AddGoods(E_GOODS::GOLD, kGold, true);
            u.EquipData().AddScroll(1, 1);
            u.StageData().RemoveStageData();
        }
        started = !started;
    };
    int lastRuns = 0;
    KillRepeatedly(testing_support::CrashKills(8), [&] {
        started = user().StageData().GetStage() != 0;
        action();
    }, [&] {
        const int runs = user().SkillData().GetSkillData_1_Count();
        const bool open = user().StageData().GetStage() != 0;
        const int64_t paid = user().GetGoods(E_GOODS::GOLD);
        EXPECT_EQ(paid, int64_t{kGold} * (runs - open)) << "runs " << runs << ", one open: " << open;
        EXPECT_EQ(user().EquipData().GetScroll(1), runs - open);
        EXPECT_EQ(user().AchieveData().GetAchieveValue(E_ACHIEVE::GET_GOLD), paid);
        EXPECT_GE(runs, lastRuns) << "a committed run is never lost";
        EXPECT_GT(runs, 0);
        lastRuns = runs;
    });
}

// An item equipped from the inventory, the one it displaces going back, and a counter of swaps. The two
// items are always both held, once each.
TEST_F(CrashMidMultiRecordActionTest, EquippingFromTheInventoryNeverLosesOrDoublesAnItem) {
    std::vector<int> weapons;
    for (const auto& row : TableManager::Data_Equipment.infos.Rows())
        if (row.GetEquipType() == static_cast<int>(E_EQUIP_ORDER::WEAPON) && weapons.size() < 2)
            weapons.push_back(row.GetIdx());
    ASSERT_EQ(weapons.size(), 2u);
    {
        auto store = LoadProfile();
        user().EquipData().AddInven(weapons[0], 1, 1);
        user().EquipData().AddInven(weapons[1], 1, 1);
        ASSERT_TRUE(store->Flush());
        ProfileSetup::Unbind();
    }
    int lastSwaps = 0;
    KillRepeatedly(testing_support::CrashKills(8), [&] {
        auto& equip = user().EquipData();
        auto item = equip.GetInvenList().front();
        equip.RemoveInvenItem(item, true);
        equip.SetEquip(E_EQUIP_ORDER::WEAPON, item, true);
        user().SkillData().AddSkillData_1_Count(1);
    }, [&] {
        auto& equip = user().EquipData();
        const auto held = equip.GetEquip(E_EQUIP_ORDER::WEAPON);
        ASSERT_NE(held, nullptr);
        ASSERT_EQ(equip.GetInvenList().size(), 1u);
        EXPECT_NE(held->GetIdx(), equip.GetInvenList()[0]->GetIdx());
        EXPECT_TRUE(held->IsEquip());
        const int swaps = user().SkillData().GetSkillData_1_Count();
        EXPECT_EQ(held->GetIdx(), weapons[(swaps - 1) % 2]) << "the swap count and the slot agree";
        EXPECT_GE(swaps, lastSwaps);
        lastSwaps = swaps;
    });
}

// A cloud restore writes the nine records at once: a profile is wholly the one or wholly the other.
TEST_F(CrashMidMultiRecordActionTest, ARestoreLandsWholeOrNotAtAll) {
    std::vector<std::string> bundles;
    std::vector<Texts> profiles;
    {
        engine::MemoryPreferenceStore memory;
        std::ifstream in(std::string(PEG_TEST_FIXTURES) + "/profile/records.txt");
        for (std::string line; std::getline(in, line);)
            if (auto space = line.find(' '); space != std::string::npos)
                memory.SetString(line.substr(0, space), line.substr(space + 1));
        ProfileSetup::BindToGame(memory);
        UserData::ResetInstance();
        user().Load_AllData();
        bundles.push_back(SaveBundle::Build());
        user().AddGoods(E_GOODS::GOLD, 777, true);
        user().EquipData().AddScroll(3, 5);
        user().SkillData().AddSkillData_1_Count(2);
        user().StageData().RemoveStageData();
        bundles.push_back(SaveBundle::Build());
        for (const std::string& b : bundles) {
            ASSERT_TRUE(SaveBundle::Restore(b));
            profiles.push_back(StoredRecords(memory));
        }
        ProfileSetup::Unbind();
        ASSERT_NE(profiles[0], profiles[1]);
    }
    int turn = 0;
    KillRepeatedly(testing_support::CrashKills(8), [&] { SaveBundle::Restore(bundles[turn++ % 2]); }, [&] {
        const Texts now = StoredRecords(*ProfileServices::Store());
        EXPECT_TRUE(now == profiles[0] || now == profiles[1]) << "a restore landed in part";
    });
}

// Chapter-1 bot runs with the game's own end-of-frame commit, killed at random moments once the bot has
// shot. The child reports the gold and stage of every commit; after each kill the database is sound, every
// record reads, and the gold of the last reported commit is there.
class CrashMidBotRunTest : public testing_support::GameSceneTest {
  protected:
    void SetUp() override {}
    void TearDown() override {}

    struct Report {
        int64_t gold, stage;
    };
    // The app's commit at the end of every frame; from the first commit after the first shot on, each
    // commit is reported (a ready byte first).
    struct Committer : engine::EngineSystem {
        int fd;
        bool shot = false, ready = false;
        explicit Committer(int f) : fd(f) {}
        void EndFrame() override {
            if (!engine::Prefs::Flush() || !shot) return;
            if (!ready) {
                ready = write(fd, "x", 1) == 1;
                return;
            }
            const Report r{UserData::Instance().GetGoods(E_GOODS::GOLD), UserData::Instance().StageData().GetStage()};
            if (write(fd, &r, sizeof r) != sizeof r) _exit(5);
        }
    };

    [[noreturn]] void PlayUntilKilled(const fs::path& file, uint64_t seed, int fd) {
        GameSceneTest::SetUp();
        DrawOnlyScreenshots();
        std::string error;
        auto store = engine::SqlitePreferenceStore::Open(file, error);
        if (!store) _exit(2);
        engine::Prefs::Install(std::move(store));
        GameScene* game = StartAccepted();
        if (!game) _exit(3);
        Committer committer(fd);
        engine::Runtime::AddSystem(&committer);
        testing_support::RunPilot pilot(*game, seed);
        for (;;)
            if (!pilot.PlayRun(60 * 60 * 10, [&] { committer.shot = true; })) Frames(1);
    }
};

TEST_F(CrashMidBotRunTest, KilledAnywhereInARunLosesNoCommittedProgress) {
    const fs::path dir = TempDir();
    ASSERT_FALSE(dir.empty());
    const fs::path file = dir / "profile.db";
    std::mt19937 rng(20261227);
    std::set<std::pair<int64_t, int64_t>> states;
    const int kills = testing_support::CrashKills(6);
    for (int round = 0; round < kills; ++round) {
        SCOPED_TRACE("kill " + std::to_string(round));
        std::string reported;
        const std::string failure = testing_support::KillAtRandom(
            [&](int fd) { PlayUntilKilled(file, 1000 + static_cast<uint64_t>(round), fd); }, rng, 2'000'000,
            &reported);
        ASSERT_EQ(failure, "");
        ExpectIntact(file);
        Report last{0, 0};
        for (size_t at = 0; at + sizeof last <= reported.size(); at += sizeof last) {
            std::memcpy(&last, reported.data() + at, sizeof last);
            states.emplace(last.gold, last.stage);
        }
        auto store = OpenStore(file);
        ASSERT_NE(store, nullptr);
        std::string error;
        auto read = SavedRecord::FromText<::Save_UserData>(store->GetString(::Save_UserData::Key), error);
        ASSERT_TRUE(read) << error;
        EXPECT_GE(read->goods.Get(static_cast<int>(E_GOODS::GOLD), 0), last.gold) << "a committed grant is lost";
    }
    EXPECT_GT(states.size(), 1u) << "the runs went on between the kills (a stage or a run ended)";
    fs::remove_all(dir);
}

}  // namespace
