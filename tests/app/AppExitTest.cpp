// The game executable's exit status and message for each way its data folder, database or command line can
// be unusable: run as a player would run it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "BuildPaths.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "support/AssetLinks.h"

namespace {

namespace fs = std::filesystem;

// How one run ended. The code stays -1 when the pipe could not be made or a signal ended the game,
// so it matches no expected status.
struct Exit {
    int code = -1;
    std::string output;  // stderr and stdout
};

// Runs the game built next to this test, optionally as an unprivileged user (root may write anywhere).
Exit RunGame(const std::vector<std::string>& args, bool unprivileged = false) {
    // Found through the test's own executable, so the working directory does not matter.
    const fs::path game = fs::read_symlink("/proc/self/exe").parent_path() / "pegbattle";
    std::vector<std::string> all = {game.string(), "--headless"};
    all.insert(all.end(), args.begin(), args.end());
    int fds[2];
    if (pipe(fds) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], 1);
        dup2(fds[1], 2);
        close(fds[0]);
        // Root ignores permission bits, so the read-only folder case needs another user. The group
        // goes first because setgid would fail once the root user ID is given up. 120 and 121
        // differ from the statuses the tests expect, so a failed set-up cannot pass for a refusal.
        if (unprivileged && geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(120);
        std::vector<char*> argv;
        for (auto& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(121);
    }
    // The parent must drop its write end, or the read loop below would never see end of file after
    // the game exits.
    close(fds[1]);
    Exit result;
    char buffer[4096];
    ssize_t n;
    // The pipe is drained before waitpid: a game that fills it would block in write and never exit
    // while the parent waited.
    while ((n = read(fds[0], buffer, sizeof buffer)) > 0)
        result.output.append(buffer, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    result.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// A missing file gives an empty string, which the refusal test takes to mean that there is no
// database to compare.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Exec(sqlite3* db, const char* sql) {
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
}

// A fresh folder per case, removed at scope end. The process ID and a counter in its name keep
// parallel test processes and successive cases apart.
class TempDir {
  public:
    TempDir() {
        static std::atomic<int> counter{0};
        path_ = fs::temp_directory_path() /
                ("peg_app_" + std::to_string(getpid()) + "_" + std::to_string(counter++));
        fs::remove_all(path_);
        fs::create_directories(path_);
        // Set explicitly because the umask may have removed bits; the unprivileged user has to
        // pass through this folder to reach the data folder.
        fs::permissions(path_, fs::perms(0755));
    }
    ~TempDir() {
        std::error_code ec;
        // A case may have left the data folder read-only, which would stop a non-root user from
        // deleting its contents. The error code absorbs the failure when the folder was never
        // created.
        fs::permissions(path_ / "data", fs::perms(0755), ec);
        fs::remove_all(path_, ec);
    }
    const fs::path& Path() const { return path_; }

  private:
    fs::path path_;
};

// One way to make a start fail, with the exit status and a part of the output that must follow.
struct RefusalCase {
    const char* what;
    // Prepares `data` (not yet created) and returns the extra arguments.
    std::function<std::vector<std::string>(const fs::path& data)> prepare;
    int code;
    const char* messagePart;
    bool unprivileged = false;
};

// Each case gets its own folder, prepares it, runs the game and checks status, message and that an
// existing database kept its bytes.
TEST(AppExit, EachUnusableSetUpExitsWithItsOwnCodeAndSaysWhy) {
    // Lives outside the table so that the lock case can set it and the loop can release it after
    // the run.
    int heldLock = -1;
    const RefusalCase cases[] = {
        {"empty data folder argument",
         [](const fs::path&) {
             return std::vector<std::string>{"--data-dir", ""};
         },
         2, "--data-dir needs a non-empty path"},
        {"data folder not writable",
         [](const fs::path& data) {
             fs::create_directory(data);
             fs::permissions(data, fs::perms(0555));
             return std::vector<std::string>{};
         },
         3, "is not writable", true},
        {"lock file cannot be opened",
         [](const fs::path& data) {
             // A directory at the lock file's path cannot be opened for writing, even by root, so
             // this case needs no change of user.
             fs::create_directories(data / "prefs.lock");
             return std::vector<std::string>{};
         },
         3, "prefs.lock"},
        {"another game process holds the profile",
         [&](const fs::path& data) {
             fs::create_directory(data);
             heldLock = open((data / "prefs.lock").c_str(), O_RDWR | O_CREAT, 0600);
             // The lock belongs to this open file, so the descriptor must stay open until the game
             // has exited.
             flock(heldLock, LOCK_EX);
             return std::vector<std::string>{};
         },
         4, "Another game process"},
        {"another program's database at the store's path",
         [](const fs::path& data) {
             fs::create_directory(data);
             sqlite3* db = nullptr;
             sqlite3_open((data / "prefs.db").c_str(), &db);
             Exec(db, "CREATE TABLE notes (text TEXT); INSERT INTO notes VALUES ('mine')");
             sqlite3_close(db);
             return std::vector<std::string>{};
         },
         5, "another program's database"},
        {"scene with a number too large for a double",
         [](const fs::path& data) {
             // The shipped assets, linked, with the scene replaced.
             const fs::path assets = data.parent_path() / "assets";
             testing_support::LinkAssets(PEG_SOURCE_ASSETS, assets);
             // Removed before writing, since writing through a link would alter the shipped scene
             // itself.
             fs::remove(assets / "Scenes" / "GameScene.json");
             std::ofstream(assets / "Scenes" / "GameScene.json")
                 << R"({"name": "GameScene", "roots": [1.5e+9999]})";
             return std::vector<std::string>{"--assets", assets.string()};
         },
         6, "Scenes/GameScene: malformed JSON: number overflow"},
        {"screenshot cannot be written",
         [](const fs::path& data) {
             // The "missing" folder is never created, so the run gets through its two frames'
             // worth of arguments with nowhere to put the image.
             return std::vector<std::string>{"--frames", "2", "--screenshot",
                                             (data.parent_path() / "missing" / "shot.png").string()};
         },
         9, "could not write the screenshot"},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const fs::path data = dir.Path() / "data";
        std::vector<std::string> args = c.prepare(data);
        // The default folder is added only when the case did not pass its own, which keeps the
        // empty-path argument intact.
        if (std::find(args.begin(), args.end(), "--data-dir") == args.end()) {
            args.insert(args.begin(), {"--data-dir", data.string()});
        }
        if (std::find(args.begin(), args.end(), "--frames") == args.end()) {
            args.insert(args.end(), {"--frames", "2"});  // a start that is not refused ends at once
        }
        // Read after prepare, so it holds what the case itself put there.
        const std::string dbBefore = ReadBytes(data / "prefs.db");
        const Exit exit = RunGame(args, c.unprivileged);
        EXPECT_EQ(exit.code, c.code) << exit.output;
        EXPECT_NE(exit.output.find(c.messagePart), std::string::npos) << exit.output;
        if (!dbBefore.empty()) {
            // Compared as a plain bool, which keeps binary contents out of the failure message.
            EXPECT_TRUE(ReadBytes(data / "prefs.db") == dbBefore) << "the database was changed";
        }
        // Resetting to -1 keeps later cases from closing the same descriptor number again.
        if (heldLock >= 0) close(heldLock), heldLock = -1;
    }
}

TEST(AppExit, SavesHeldBackByAnotherConnectionsLockGiveTheirOwnExitCode) {
    TempDir dir;
    const fs::path data = dir.Path() / "data";
    fs::create_directory(data);
    {
        std::string error;
        auto store = engine::SqlitePreferenceStore::Open(data / "prefs.db", error);
        ASSERT_TRUE(store) << error;
        store->SetInt("TERM", 99);  // so the first start grants and saves at once
    }
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((data / "prefs.db").c_str(), &other), SQLITE_OK);
    // Takes SQLite's write lock at once while still letting others read, so the game can load its
    // data but not save it.
    Exec(other, "BEGIN IMMEDIATE");
    const Exit exit = RunGame({"--data-dir", data.string(), "--frames", "20"});
    // Released only after the game has exited, so the lock covers its whole run.
    Exec(other, "ROLLBACK");
    sqlite3_close(other);
    EXPECT_EQ(exit.code, 8) << exit.output;
    EXPECT_NE(exit.output.find("saved changes could not be written"), std::string::npos) << exit.output;

    // With the lock gone the same start saves and exits normally.
    const Exit again = RunGame({"--data-dir", data.string(), "--frames", "20"});
    EXPECT_EQ(again.code, 0) << again.output;
}

}  // namespace
