/*
 * Kills a child process with SIGKILL while it writes player actions to a SQLite profile, then
 * reloads the file and checks that no action was stored in part. The parent seeds the profile,
 * then forks one child per round; PlayUntilKilled repeats PlayerAction and CountActions reads the
 * result back. All rounds share one file, so the action count must grow from round to round.
 */
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>

#include "RealGameFixture.h"
#include "engine/prefs/SqlitePreferenceStore.h"

namespace {

// Enough for 100,000 actions at 10 gems each.
constexpr int64_t kStartGems = 1'000'000;
constexpr int kGoldPerAction = 100;
constexpr int kGemsPerAction = 10;
constexpr int kScrollKind = 2;

// One player action: gold in (lifetime counter and wallet), gems out, a scroll, a skill level-up count.
// Four records, written one after another, and then the frame's one commit.
void PlayerAction(engine::PreferenceStore& store) {
    UserData& user = UserData::Instance();
    user.AddGoods(E_GOODS::GOLD, kGoldPerAction, true);
    user.AddGoods(E_GOODS::GEM, -kGemsPerAction, true);
    user.EquipData().AddScroll(kScrollKind, 1);
    user.SkillData().AddSkillData_1_Count(1);
    store.Flush();
}

class CrashMidActionTest : public RealGameTest {
  protected:
    void SetUp() override {
        RealGameTest::SetUp();
        char pattern[] = "/tmp/peg_crash_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        // The game is unbound before the folder is deleted and the base fixture is torn down.
        ProfileSetup::Unbind();
        std::filesystem::remove_all(dir);
        RealGameTest::TearDown();
    }

    std::unique_ptr<engine::SqlitePreferenceStore> Open() {
        std::string error;
        auto store = engine::SqlitePreferenceStore::Open(dir / "profile.db", error);
        EXPECT_NE(store, nullptr) << error;
        return store;
    }

    // Loads the stored profile and returns how many actions it holds, after checking that every record
    // agrees on that number.
    int CountActions() {
        auto store = Open();
        if (!store) return -1;
        ProfileSetup::BindToGame(*store);
        // Drops the profile in memory, so the values checked below come from the file.
        UserData::ResetInstance();
        user().Load_AllData();
        // Each action adds one scroll, so this count gives the rest: 3 scrolls mean 300 gold,
        // 999,970 gems and a skill count of 3.
        const int n = user().EquipData().GetScroll(kScrollKind);
        EXPECT_EQ(user().GetGoods(E_GOODS::GOLD), int64_t{kGoldPerAction} * n);
        EXPECT_EQ(user().AchieveData().GetAchieveValue(E_ACHIEVE::GET_GOLD), int64_t{kGoldPerAction} * n);
        EXPECT_EQ(user().GetGoods(E_GOODS::GEM), kStartGems - int64_t{kGemsPerAction} * n);
        EXPECT_EQ(user().SkillData().GetSkillData_1_Count(), n);
        EXPECT_FALSE(user().IsFirstGame());
        // The store is a local and closes on return, so the game must let go of it first.
        ProfileSetup::Unbind();
        return n;
    }

    std::filesystem::path dir;
};

// The child plays actions until it is killed; it reports its first commit on `ready`.
[[noreturn]] void PlayUntilKilled(const std::filesystem::path& file, int ready) {
    std::string error;
    auto store = engine::SqlitePreferenceStore::Open(file, error);
    if (!store) _exit(2);
    ProfileSetup::BindToGame(*store);
    UserData::ResetInstance();
    UserData::Instance().Load_AllData();
    PlayerAction(*store);
    // Sent after the first commit, so a child killed any time later has left at least one whole
    // action.
    if (write(ready, "x", 1) != 1) _exit(3);
    for (;;) PlayerAction(*store);
}

TEST_F(CrashMidActionTest, KilledProcessLeavesEachActionWhollyDoneOrNotAtAll) {
    {
        auto store = Open();
        ASSERT_NE(store, nullptr);
        ProfileSetup::BindToGame(*store);
        user().Load_AllData();
        user().SetGoods(E_GOODS::GEM, kStartGems, true);
        ASSERT_TRUE(store->Flush());
        ProfileSetup::Unbind();
    }
    // Also closes its store before the loop; a SQLite connection must not be carried across fork.
    ASSERT_EQ(CountActions(), 0);

    std::mt19937 rng(20261218);
    std::uniform_int_distribution<int> delayUs(0, 3000);
    int before = 0;
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(round);
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            PlayUntilKilled(dir / "profile.db", pipeFds[1]);
        }
        // With the parent's write end closed, a child that dies before reporting makes the read
        // return 0 instead of blocking forever.
        close(pipeFds[1]);
        char byte = 0;
        const bool started = read(pipeFds[0], &byte, 1) == 1;
        close(pipeFds[0]);
        usleep(static_cast<useconds_t>(delayUs(rng)));
        kill(child, SIGKILL);
        int status = 0;
        // Reaps the child, so it is gone before the parent opens the file again.
        waitpid(child, &status, 0);
        ASSERT_TRUE(started) << "child exited with " << WEXITSTATUS(status);
        ASSERT_TRUE(WIFSIGNALED(status));

        const int after = CountActions();
        EXPECT_GT(after, before) << "the child's first commit survives";
        before = after;
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
