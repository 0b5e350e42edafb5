// What survives when the game process dies, and what a failed commit keeps.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <random>
#include <thread>

#include "engine/prefs/ChildProcess.h"
#include "engine/prefs/LogCapture.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "engine/prefs/TempFolder.h"

namespace {

using engine::SqlitePreferenceStore;
using prefs_test::ChildProcess;

// A failed open is recorded as a test failure and null is returned, so callers still have to check
// before using the store.
std::unique_ptr<SqlitePreferenceStore> OpenStore(const std::filesystem::path& file) {
    std::string error;
    auto store = SqlitePreferenceStore::Open(file, error);
    if (!store) ADD_FAILURE() << error;
    return store;
}

// The committed text of `key`, read through a separate connection.
std::optional<std::string> CommittedText(const std::filesystem::path& file, const char* key) {
    sqlite3* db = nullptr;
    std::optional<std::string> text;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &stmt, nullptr);
        sqlite3_bind_text(stmt, 1, key, -1, SQLITE_STATIC);
        if (sqlite3_step(stmt) == SQLITE_ROW) {
            // The text is fetched before its size, because fetching may convert the value and
            // change the byte count. An int such as "counter" comes back as its decimal text.
            // Taking the size from SQLite also keeps embedded zero bytes.
            text = std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)),
                               static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)));
        }
        sqlite3_finalize(stmt);
    }
    // Runs after a failed open too, since SQLite may hand out a handle that still has to be
    // released.
    sqlite3_close_v2(db);
    return text;
}

enum class Commit { Flush, FlushDurable };
enum class Death { Exit, Kill };

// Every pairing of commit kind and death is run. Both kinds must survive here, because data
// already handed to the system outlives the process that wrote it.
class SqliteStoreDeath : public testing::TestWithParam<std::tuple<Commit, Death>> {};

TEST_P(SqliteStoreDeath, KeepsWhatWasFlushedAndNothingElse) {
    const auto [commit, death] = GetParam();
    prefs_test::TempFolder folder;
    const auto file = folder / "prefs.db";
    ChildProcess child([&, commit = commit, death = death](int) {
        std::string error;
        // The child opens the store itself, as an SQLite connection must not be carried across a
        // fork.
        auto store = SqlitePreferenceStore::Open(file, error);
        if (!store) _exit(3);
        store->SetString("flushed", "kept");
        store->SetInt("flushed_int", 4);
        const bool ok = commit == Commit::Flush ? store->Flush() : store->FlushDurable();
        if (!ok) _exit(4);
        store->SetString("pending", "lost");
        // The unflushed value must already be visible to its own store; that it is missing after
        // the reopen then shows it was pending and not ignored.
        if (store->GetString("pending") != "lost") _exit(5);
        // Dies without the store's destructor: nothing gets a chance to commit "pending".
        if (death == Death::Kill) raise(SIGKILL);
        _exit(0);
    });
    const int status = child.Wait();
    // Checking how the child died also catches an early _exit with 3, 4 or 5, which would mean
    // that the scenario never ran to its end.
    if (death == Death::Kill) {
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    } else {
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    auto store = OpenStore(file);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetString("flushed"), "kept");
    EXPECT_EQ(store->GetInt("flushed_int"), 4);
    EXPECT_FALSE(store->HasKey("pending"));
}

INSTANTIATE_TEST_SUITE_P(Commits, SqliteStoreDeath,
                         testing::Combine(testing::Values(Commit::Flush, Commit::FlushDurable),
                                          testing::Values(Death::Exit, Death::Kill)));

// One "generation" of a multi-key record set: every key of a consistent set names the same generation.
std::string RecordPart(int generation, int part) {
    // The filler letter changes with the generation, 27 giving 27 % 26 = 1 and so "b", which makes
    // old and new text differ along their whole length.
    return "generation " + std::to_string(generation) + " part " + std::to_string(part) + " " +
           std::string(2000, static_cast<char>('a' + generation % 26));
}
// Forty parts of about 2 KB make a commit of roughly 80 KB, spread over many database pages, so a
// kill has a chance to land in the middle of one.
constexpr int kRecordParts = 40;

// The six rounds share one file, so each new store opens what the last killed writer left behind.
// The stored number says which generation the parts must belong to; a mix of two generations would
// mean that a commit was applied in part.
TEST(SqliteStoreKill, KillDuringCommitsLeavesOneWholeGeneration) {
    prefs_test::TempFolder folder;
    const auto file = folder / "prefs.db";
    std::mt19937 random(std::random_device{}());
    int lastGeneration = 0;
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ChildProcess writer([&](int signalFd) {
            std::string error;
            auto store = SqlitePreferenceStore::Open(file, error);
            if (!store) _exit(3);
            bool told = false;
            // Continues from the stored number. As the writer commits at least once before it
            // signals, the generation read after each round must be greater than that of the round
            // before.
            for (int generation = store->GetInt("generation") + 1;; ++generation) {
                for (int part = 0; part < kRecordParts; ++part) {
                    store->SetString("record_" + std::to_string(part), RecordPart(generation, part));
                }
                store->SetInt("generation", generation);
                if (!store->Flush()) _exit(4);
                if (!told) {
                    // Tell the parent once that a commit landed, then keep going until killed.
                    if (write(signalFd, "x", 1) != 1) _exit(5);
                    told = true;
                }
            }
        });
        ASSERT_TRUE(writer.WaitForSignal());
        // A random delay of up to 20 ms moves the kill to a different point of the commit loop in
        // each round.
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution(0, 20000)(random)));
        writer.Kill();
        ASSERT_TRUE(WIFSIGNALED(writer.Wait()));

        auto store = OpenStore(file);
        ASSERT_TRUE(store);
        const int generation = store->GetInt("generation");
        EXPECT_GT(generation, lastGeneration);
        for (int part = 0; part < kRecordParts; ++part) {
            const std::string text = store->GetString("record_" + std::to_string(part));
            // Comparing inside EXPECT_TRUE keeps the 2000-character texts out of the failure
            // output, which shows the first 30 characters instead.
            EXPECT_TRUE(text == RecordPart(generation, part))
                << "part " << part << " of generation " << generation << " reads \"" << text.substr(0, 30)
                << "\"";
        }
        lastGeneration = generation;
    }
}

// A way to make commits fail for a while.
struct CommitFault {
    const char* name;
    // Runs after a first good commit; end must undo it so that the next commit can succeed.
    std::function<void(const std::filesystem::path& file)> begin;
    std::function<void()> end;
};

// Takes one store through a good commit, two failing ones and a successful retry. It returns the
// first broken expectation as text, or "" on success, because it runs in a forked child whose own
// test failures wouldn't reach the parent.
std::string FailingCommitsKeepWrites(const std::filesystem::path& file, const CommitFault& fault) {
    prefs_test::LogCapture log;
    std::string error;
    auto store = SqlitePreferenceStore::Open(file, error);
    if (!store) return error;
    store->SetString("record", "old");
    store->SetInt("counter", 1);
    if (!store->Flush()) return "the first commit failed";

    fault.begin(file);
    // At 256 KiB the new text can't fit below the 64 KiB file limit of the disk-full case.
    const std::string updated(256 * 1024, 'n');
    store->SetString("record", updated);
    store->DeleteKey("counter");
    if (store->Flush()) return "a commit reported success during the fault";
    if (store->Flush()) return "the retry reported success during the fault";
    if (store->GetString("record") != updated || store->HasKey("counter"))
        return "reads lost the pending writes";
    // One replaced value and one deletion make two pending entries; the failed retry must not add
    // to them.
    if (store->PendingCount() != 2) return "pending count " + std::to_string(store->PendingCount());
    // While the fault lasts, a separate connection must still read the old text and find the
    // counter.
    if (CommittedText(file, "record") != "old" || !CommittedText(file, "counter")) {
        return "the last good values were damaged";
    }
    // Two flushes failed, but a run of failures is to be logged once.
    if (log.errors.size() != 1)
        return std::to_string(log.errors.size()) + " errors logged for one run of failures";

    fault.end();
    if (!store->Flush()) return "the commit after the fault failed";
    if (store->PendingCount() != 0) return "writes still pending after the commit";
    if (CommittedText(file, "record") != updated || CommittedText(file, "counter")) {
        return "the retried commit did not land";
    }
    return "";
}

TEST(SqliteStoreFault, FailedCommitKeepsWritesAndLastGoodValuesThenRetries) {
    sqlite3* other = nullptr;
    // Filled by one fault's begin and used by its end. The faults run in a forked child, so the
    // parent's copies of this and of the connection stay untouched.
    rlimit unlimited{};
    const CommitFault faults[] = {
        {"another connection holds the write lock",
         [&](const std::filesystem::path& file) {
             sqlite3_open_v2(file.c_str(), &other, SQLITE_OPEN_READWRITE, nullptr);
             // Takes the lock right away, where a plain BEGIN would wait for the first write. If
             // it can't, the exit code makes Run() report a failure.
             if (sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) != SQLITE_OK) _exit(5);
         },
         [&] {
             sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
             sqlite3_close_v2(other);
         }},
        {"the disk is full",
         [&](const std::filesystem::path&) {
             // Writing past the size limit raises SIGXFSZ, which ends the process by default.
             // Ignored, it turns into a failed write that the store can handle.
             signal(SIGXFSZ, SIG_IGN);
             getrlimit(RLIMIT_FSIZE, &unlimited);
             rlimit small = unlimited;
             // Only the soft limit is lowered, because an ordinary process could not raise the
             // hard limit again afterwards.
             small.rlim_cur = 64 * 1024;
             setrlimit(RLIMIT_FSIZE, &small);
         },
         [&] { setrlimit(RLIMIT_FSIZE, &unlimited); }},
    };
    for (const CommitFault& fault : faults) {
        prefs_test::TempFolder folder;
        // In a child: a file-size limit must not reach the test runner's own output.
        EXPECT_EQ(ChildProcess::Run([&] { return FailingCommitsKeepWrites(folder / "prefs.db", fault); }), "")
            << fault.name;
    }
}

TEST(SqliteStoreFault, CommitWaitsForAWriteLockAnotherConnectionSoonReleases) {
    prefs_test::TempFolder folder;
    const auto file = folder / "prefs.db";
    auto store = OpenStore(file);
    ASSERT_TRUE(store);
    store->SetString("record", "old");
    ASSERT_TRUE(store->Flush());

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    // IMMEDIATE takes the write lock now, before the flush below starts competing for it.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    // Releases the lock after 20 ms from another thread, while the main thread may be blocked
    // inside Flush().
    std::thread holder([other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    });
    store->SetString("record", "new");
    EXPECT_TRUE(store->Flush()) << "the commit gave up instead of waiting for the lock";
    // The rollback has to be finished before the connection it uses is closed.
    holder.join();
    sqlite3_close_v2(other);
    EXPECT_EQ(CommittedText(file, "record"), "new");
}

}  // namespace
