/*
 * Stores preferences in an SQLite table, with two maps in memory in front of it. Open checks the
 * file, loads the rows into committed_ and prepares the two write statements. Setters and deletes
 * go into pending_, which reads consult before committed_, so no read touches the database. Flush
 * writes pending_ in one transaction and merges it into committed_ after the commit succeeds; on
 * failure pending_ stays as it was for another attempt.
 */
#include "engine/prefs/SqlitePreferenceStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <limits>
#include <thread>
#include <utility>

#include "engine/Log.h"

namespace engine {
namespace {

// These words are stored in the kind column and compared on loading, so changing one makes
// existing rows of that kind unreadable.
constexpr const char* kKindInt = "int";
constexpr const char* kKindFloat = "float";
constexpr const char* kKindString = "string";

// Another connection (a backup, a tool) may hold the write lock for a moment: a commit waits this long
// before it counts as failed. Short, because the frame loop waits with it and retries every frame anyway.
constexpr int kBusyWaitMs = 100;

// Describes the connection's most recent error, so call it before another SQLite call on the same
// connection replaces that error.
std::string SqliteError(sqlite3* db) {
    return std::string(sqlite3_errmsg(db)) + " (code " + std::to_string(sqlite3_extended_errcode(db)) + ")";
}

// Why a database could not be used, in words a player can act on.
std::string OpenFailure(sqlite3* db, int rc) {
    // Extended result codes keep the primary code in their low byte, so masking lets variants such
    // as SQLITE_READONLY_DIRECTORY match their primary case.
    switch (rc & 0xff) {
        case SQLITE_NOTADB:
            return "the file is not a preference database";
        case SQLITE_CORRUPT:
            return "the file is corrupt";
        case SQLITE_READONLY:
            return "the file is read-only";
        default:
            return SqliteError(db);
    }
}

// Runs `sql` and keeps the first column of its first row in `firstValue` (when given).
int Query(sqlite3* db, const char* sql, std::string* firstValue = nullptr) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    bool first = true;
    // Steps through to the end even when one value is wanted, so that an error after the first row
    // is still returned. With no rows, firstValue is left untouched.
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (first && firstValue != nullptr) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            *firstValue = text != nullptr ? text : "";
        }
        first = false;
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// The folder must exist and take new files: the log and shared-memory files are created next to the database.
std::optional<std::string> CheckFolder(const std::filesystem::path& folder) {
    struct stat st {};
    if (stat(folder.c_str(), &st) != 0) {
        return "the folder " + folder.string() + " cannot be reached (" + std::strerror(errno) + ")";
    }
    if (!S_ISDIR(st.st_mode)) return folder.string() + " is not a folder";
    // Creating an entry in a folder takes both write and search permission.
    if (access(folder.c_str(), W_OK | X_OK) != 0) {
        return "the folder " + folder.string() + " is not writable (" + std::strerror(errno) + ")";
    }
    return std::nullopt;
}

// Creates the file owner-only before SQLite sees it; SQLite gives its log files the database's mode.
std::optional<std::string> CreateFile(const std::filesystem::path& file) {
    // Without O_TRUNC an existing file keeps its content, and the mode applies just to a file
    // created here. A new, empty file is a valid empty database to SQLite.
    int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return "the file cannot be opened for writing (" + std::string(std::strerror(errno)) + ")";
    close(fd);
    return std::nullopt;
}

// An older file may be readable by others; only once it is known to be ours.
void MakePrivate(const std::filesystem::path& file) {
    if (chmod(file.c_str(), 0600) != 0)
        LogError("Preferences: cannot make " + file.string() + " private (" + std::strerror(errno) + ")");
}

// Reads columns 1 and 2 of LoadAll's SELECT. The kind word and SQLite's own storage type must
// agree: a row marked "int" that holds text gives nullopt.
std::optional<PreferenceValue> ReadValue(sqlite3_stmt* row) {
    const auto* kind = reinterpret_cast<const char*>(sqlite3_column_text(row, 1));
    if (kind == nullptr) return std::nullopt;
    const int type = sqlite3_column_type(row, 2);
    if (std::strcmp(kind, kKindInt) == 0 && type == SQLITE_INTEGER) {
        const sqlite3_int64 v = sqlite3_column_int64(row, 2);
        // SQLite integers have 64 bits, so 3000000000 can be stored but does not fit a 32-bit int;
        // it is refused rather than cut down.
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
        return PreferenceValue(static_cast<int>(v));
    }
    if (std::strcmp(kind, kKindFloat) == 0 && (type == SQLITE_FLOAT || type == SQLITE_NULL)) {
        // SQLite stores NaN as NULL.
        if (type == SQLITE_NULL) return PreferenceValue(std::numeric_limits<float>::quiet_NaN());
        return PreferenceValue(static_cast<float>(sqlite3_column_double(row, 2)));
    }
    if (std::strcmp(kind, kKindString) == 0 && type == SQLITE_TEXT) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
        // The byte count is passed along so that text with a zero byte inside keeps its full
        // length.
        return PreferenceValue(std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(row, 2))));
    }
    return std::nullopt;
}

// Fills `values` from the table. A row that cannot be read is counted and skipped, not deleted, so
// it stays in the file until its key is written or deleted.
int LoadAll(sqlite3* db, PreferenceMap& values, int& unreadable) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        std::optional<PreferenceValue> value = ReadValue(stmt);
        if (key == nullptr || !value) {
            ++unreadable;
            continue;
        }
        values.emplace(std::string(key, static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0))),
                       std::move(*value));
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Fills parameters 2 and 3 of the upsert; Commit binds the key as parameter 1. SQLITE_STATIC means
// SQLite does not copy the text, so `value` must stay alive and unchanged until the statement is
// reset and its bindings cleared.
int BindValue(sqlite3_stmt* stmt, const PreferenceValue& value) {
    if (const int* i = std::get_if<int>(&value)) {
        sqlite3_bind_text(stmt, 2, kKindInt, -1, SQLITE_STATIC);
        return sqlite3_bind_int(stmt, 3, *i);
    }
    if (const float* f = std::get_if<float>(&value)) {
        sqlite3_bind_text(stmt, 2, kKindFloat, -1, SQLITE_STATIC);
        // Every float is exact as a double, so it survives the round trip. A NaN is stored as
        // NULL, which ReadValue turns back into NaN.
        return sqlite3_bind_double(stmt, 3, static_cast<double>(*f));
    }
    const std::string& s = std::get<std::string>(value);
    sqlite3_bind_text(stmt, 2, kKindString, -1, SQLITE_STATIC);
    return sqlite3_bind_text64(stmt, 3, s.data(), s.size(), SQLITE_STATIC, SQLITE_UTF8);
}

}  // namespace

// Goes from checks that leave the database's content alone to steps that write: folder, file,
// integrity, ownership and loading come before the journal mode and the table. After the
// connection is opened, failures leave through failDb, which closes it.
std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::Open(const std::filesystem::path& file,
                                                                   std::string& error) {
    auto fail = [&](const std::string& why) -> std::unique_ptr<SqlitePreferenceStore> {
        error = "Cannot open the preference store " + file.string() + ": " + why;
        LogError(error);
        return nullptr;
    };
    // A bare file name has an empty parent path, which stat would reject, so the current folder is
    // named explicitly.
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    if (auto why = CheckFolder(folder)) return fail(*why);
    if (auto why = CreateFile(file)) return fail(*why);

    sqlite3* db = nullptr;
    // SQLITE_OPEN_CREATE is left out because CreateFile has already made the file with its private
    // mode. NOMUTEX turns off the connection's own locking, so two threads must not use it at the
    // same time.
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    auto failDb = [&](const std::string& why) {
        // SQLite usually hands back a handle even when opening fails, and it must still be closed.
        // Callers build `why` beforehand, as the error text belongs to the connection.
        sqlite3_close_v2(db);
        return fail(why);
    };
    if (rc != SQLITE_OK) return failDb(OpenFailure(db, rc));
    // SQLite may fall back to a read-only connection and still report success, so the result code
    // alone is not enough.
    if (sqlite3_db_readonly(db, "main") == 1) return failDb("the file is read-only");
    sqlite3_busy_timeout(db, kBusyWaitMs);

    std::string check;
    // Damage found by the check comes back as a row of text, not as an error code, so both are
    // examined. The argument 1 stops it at the first problem.
    if ((rc = Query(db, "PRAGMA quick_check(1)", &check)) != SQLITE_OK) return failDb(OpenFailure(db, rc));
    if (check != "ok") return failDb("the file is corrupt (" + check + ")");

    // Read before anything is written, so a file that is not ours is left as it was found.
    std::string tables;
    if ((rc = Query(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'prefs'",
                    &tables)) != SQLITE_OK) {
        return failDb(OpenFailure(db, rc));
    }
    if (tables == "0") {
        // A database with content but no preference table is another program's: adding ours (or switching
        // its journal mode) would change a file that is not ours.
        std::string objects;
        // A newly created file counts 0 objects here and goes on to receive the table.
        if ((rc = Query(db, "SELECT count(*) FROM sqlite_master", &objects)) != SQLITE_OK)
            return failDb(OpenFailure(db, rc));
        if (objects != "0")
            return failDb("the file is another program's database, not a preference database");
    }
    PreferenceMap committed;
    int unreadable = 0;
    if (tables != "0" && LoadAll(db, committed, unreadable) != SQLITE_OK) {
        return failDb("the preference table cannot be read (" + SqliteError(db) + ")");
    }
    MakePrivate(file);

    std::string mode;
    if ((rc = Query(db, "PRAGMA journal_mode=WAL", &mode)) != SQLITE_OK) return failDb(OpenFailure(db, rc));
    if (mode != "wal") return failDb("the write-ahead log cannot be used (journal mode " + mode + ")");
    // With a write-ahead log, NORMAL leaves syncing to checkpoints: a power loss may undo the
    // latest commits but does not corrupt the file. The value column has no declared type, so
    // SQLite keeps 2.0 a float and "12" a text, as ReadValue's type checks require.
    if ((rc = Query(db, "PRAGMA synchronous=NORMAL")) != SQLITE_OK ||
        (rc = Query(db,
                    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, "
                    "value)")) != SQLITE_OK) {
        return failDb(OpenFailure(db, rc));
    }
    if (unreadable > 0) {
        LogError("Preferences: " + std::to_string(unreadable) + " stored values of " + file.string() +
                 " have an unknown kind and are ignored");
    }

    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* erase = nullptr;
    // A conflict on the key replaces kind and value together, so a key can change from int to
    // string without a mismatched row.
    if (sqlite3_prepare_v2(db,
                           "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
                           "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                           -1, &upsert, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db, "DELETE FROM prefs WHERE key = ?1", -1, &erase, nullptr) != SQLITE_OK) {
        // The text is copied before finalizing, which could replace it. If the first prepare
        // failed, upsert is null and finalizing it does nothing.
        std::string why = SqliteError(db);
        sqlite3_finalize(upsert);
        return failDb(why);
    }
    // The connection and both statements now belong to the store, whose destructor releases them.
    return std::unique_ptr<SqlitePreferenceStore>(
        new SqlitePreferenceStore(db, upsert, erase, std::move(committed)));
}

SqlitePreferenceStore::SqlitePreferenceStore(sqlite3* db, sqlite3_stmt* upsert, sqlite3_stmt* erase,
                                             PreferenceMap committed)
    : db_(db), upsert_(upsert), erase_(erase), committed_(std::move(committed)) {}

SqlitePreferenceStore::~SqlitePreferenceStore() {
    // The last flush needs the connection and both statements, so it comes before they are
    // released. If it fails, pending_ is intact and its size is the number of lost writes.
    if (!Flush()) {
        LogError("Preferences: " + std::to_string(pending_.size()) +
                 " writes are lost: the store closed without "
                 "committing them");
    }
    sqlite3_finalize(upsert_);
    sqlite3_finalize(erase_);
    sqlite3_close_v2(db_);
}

const PreferenceValue* SqlitePreferenceStore::Find(std::string_view key) const {
    // An empty optional marks a pending delete. It must answer null here, because committed_ still
    // holds the old value until the flush.
    if (auto it = pending_.find(key); it != pending_.end()) return it->second ? &*it->second : nullptr;
    auto it = committed_.find(key);
    return it == committed_.end() ? nullptr : &it->second;
}

// Keeps one entry per key, so the last change before a flush wins: SetInt 1, SetInt 2 and
// DeleteKey end as a single DELETE.
void SqlitePreferenceStore::Set(std::string_view key, std::optional<PreferenceValue> value) {
    auto it = pending_.find(key);
    if (it == pending_.end()) {
        pending_.emplace(std::string(key), std::move(value));
    } else {
        it->second = std::move(value);
    }
}

int SqlitePreferenceStore::GetInt(std::string_view key, int defaultValue) {
    return PreferenceValueOr(Find(key), defaultValue);
}
void SqlitePreferenceStore::SetInt(std::string_view key, int value) {
    Set(key, PreferenceValue(value));
}

float SqlitePreferenceStore::GetFloat(std::string_view key, float defaultValue) {
    return PreferenceValueOr(Find(key), defaultValue);
}
void SqlitePreferenceStore::SetFloat(std::string_view key, float value) {
    Set(key, PreferenceValue(value));
}

std::string SqlitePreferenceStore::GetString(std::string_view key, std::string_view defaultValue) {
    return PreferenceValueOr(Find(key), std::string(defaultValue));
}
void SqlitePreferenceStore::SetString(std::string_view key, std::string_view value) {
    Set(key, PreferenceValue(std::string(value)));
}

bool SqlitePreferenceStore::HasKey(std::string_view key) {
    return Find(key) != nullptr;
}
void SqlitePreferenceStore::DeleteKey(std::string_view key) {
    // Recorded even for an unknown key; the DELETE then matches no row and still succeeds.
    Set(key, std::nullopt);
}

// Writes pending_ in one transaction without changing either map; Flush updates them according to
// the result.
bool SqlitePreferenceStore::Commit(std::string& failure) {
    // IMMEDIATE takes the write lock up front, so waiting for another writer happens here, before
    // any row is written. If this fails, there is no transaction to roll back.
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        failure = SqliteError(db_);
        return false;
    }
    bool ok = true;
    for (const auto& [key, value] : pending_) {
        sqlite3_stmt* stmt = value ? upsert_ : erase_;
        int rc = sqlite3_bind_text64(stmt, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
        if (rc == SQLITE_OK && value) rc = BindValue(stmt, *value);
        // A finished write returns SQLITE_DONE. A failed bind skips the step and leaves another
        // code in rc, so both kinds of failure meet in the checks below.
        if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
        // Read before the reset, which may change the connection's error.
        if (rc != SQLITE_DONE) failure = SqliteError(db_);
        // A statement must be reset before it can be bound again for the next key. Clearing the
        // bindings also drops the pointers into pending_.
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        if (rc != SQLITE_DONE) {
            ok = false;
            break;
        }
    }
    if (ok && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        failure = SqliteError(db_);
        ok = false;
    }
    // Some errors roll the transaction back by themselves; a failed COMMIT may leave it open.
    if (!ok && sqlite3_get_autocommit(db_) == 0) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return ok;
}

bool SqlitePreferenceStore::Flush() {
    // A frame without writes ends here and opens no transaction.
    if (pending_.empty()) return true;
    std::string failure;
    if (!Commit(failure)) {
        lastFailure_ = failure;
        // The frame loop retries every frame: report the first failure of a run only.
        if (failedFlushes_++ == 0) {
            LogError("Preferences: commit failed, " + std::to_string(pending_.size()) +
                     " writes kept for the next attempt: " + failure);
        }
        return false;
    }
    if (failedFlushes_ > 0) {
        LogInfo("Preferences: committed after " + std::to_string(failedFlushes_) + " failed attempts");
        failedFlushes_ = 0;
    }
    // Runs after the commit succeeded, so committed_ does not get ahead of the file. Moving the
    // values out is fine because pending_ is cleared right after.
    for (auto& [key, value] : pending_) {
        if (value) {
            committed_.insert_or_assign(key, std::move(*value));
        } else {
            committed_.erase(key);
        }
    }
    pending_.clear();
    return true;
}

// Tries at least once, even with no patience, and checks the deadline after a failure. With 250 ms
// and commits failing at once, the tries come at about 0, 100, 200 and 300 ms, and the last one
// gives up.
bool SqlitePreferenceStore::FlushBeforeClose(std::chrono::milliseconds patience) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (!Flush()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        // A busy database has already waited inside the commit; other faults (a full disk) return at once.
        std::this_thread::sleep_for(std::chrono::milliseconds(kBusyWaitMs));
    }
    // Nothing is pending by now, so this adds just the checkpoint. If that fails it is logged, and
    // the result stays true because the writes are committed.
    FlushDurable();
    return true;
}

bool SqlitePreferenceStore::FlushDurable() {
    const bool committed = Flush();
    // Copies the log into the database file, syncs it and empties the log. It runs even when Flush
    // failed, so that earlier commits still become durable; another connection using the database
    // can make it fail as busy.
    if (sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) != SQLITE_OK) {
        LogError("Preferences: checkpoint failed: " + SqliteError(db_));
        return false;
    }
    return committed;
}

}  // namespace engine
