/*
 * Keeps each document as numbered rows in one SQLite table, where the highest version is the
 * current body. The constructor creates the file, sets up the connection and makes the table; Put
 * then appends and trims inside one transaction, and Get and VersionCount read. These three hold
 * mutex_ for their whole run, while Exec and Fail take no lock and leave that to the caller. Fail
 * keeps the last recorded failure in error_, and a later success does not clear it.
 */
#include "platform/CloudDocumentDb.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>

namespace platform {

namespace {

// A prepared statement, finalised on every path.
class Statement {
  public:
    // A failed prepare leaves stmt_ null, which ok() reports; finalising null does nothing.
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return stmt_ != nullptr; }
    void Bind(int index, std::string_view text) {
        // SQLITE_TRANSIENT makes SQLite copy the text, so the view need not outlive the call.
        sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    void Bind(int index, sqlite3_int64 value) { sqlite3_bind_int64(stmt_, index, value); }
    int Step() { return sqlite3_step(stmt_); }
    sqlite3_int64 Int(int column) { return sqlite3_column_int64(stmt_, column); }
    std::string Text(int column) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        // Taking the byte count keeps text after an embedded zero byte; a NULL column reads as
        // empty.
        return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt_, column)))
                    : std::string();
    }

  private:
    sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace

CloudDocumentDb::CloudDocumentDb(const std::filesystem::path& file) {
    // Created owner-only before SQLite opens it; its journal files take the same mode.
    const int fd = ::open(file.c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0600);
    if (fd < 0) {
        error_ = "cannot create " + file.string();
        return;
    }
    ::close(fd);
    // No create flag: the file exists by now, and SQLite takes an empty file as a new database.
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX, nullptr) !=
        SQLITE_OK) {
        Fail("open");
        return;
    }
    sqlite3_busy_timeout(db_, 5000);
    if (!Exec("PRAGMA journal_mode=WAL") || !Exec("PRAGMA synchronous=FULL") ||
        !Exec("CREATE TABLE IF NOT EXISTS documents(collection TEXT NOT NULL, id TEXT NOT NULL, "
              "version INTEGER NOT NULL, body TEXT NOT NULL, saved_utc INTEGER NOT NULL, "
              "PRIMARY KEY(collection, id, version))")) {
        // Exec has already copied the message into error_, so it outlives the connection; the null
        // db_ makes ok() false.
        sqlite3_close(db_);
        db_ = nullptr;
    }
}

CloudDocumentDb::~CloudDocumentDb() {
    if (db_) sqlite3_close(db_);
}

bool CloudDocumentDb::Exec(const char* sql) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    Fail(sql);
    return false;
}

void CloudDocumentDb::Fail(std::string_view what) {
    error_ = std::string(what) + ": " + (db_ ? sqlite3_errmsg(db_) : "no database");
}

bool CloudDocumentDb::Put(std::string_view collection, std::string_view id, std::string_view body) {
    std::lock_guard lock(mutex_);
    // IMMEDIATE takes the write lock at the start, so no other connection can add a version
    // between reading the highest one and inserting the next.
    if (!db_ || !Exec("BEGIN IMMEDIATE")) return false;
    bool done = false;
    {
        // The enclosing block finalises these statements before COMMIT or ROLLBACK runs.
        Statement last(db_,
                       "SELECT COALESCE(MAX(version), 0) FROM documents WHERE collection = ?1 AND id = ?2");
        Statement insert(db_,
                         "INSERT INTO documents(collection, id, version, body, saved_utc) "
                         "VALUES(?1, ?2, ?3, ?4, ?5)");
        Statement trim(db_, "DELETE FROM documents WHERE collection = ?1 AND id = ?2 AND version <= ?3");
        if (last.ok() && insert.ok() && trim.ok()) {
            last.Bind(1, collection);
            last.Bind(2, id);
            if (last.Step() == SQLITE_ROW) {
                // A new document starts at version 1, since COALESCE turns the missing maximum
                // into 0.
                const sqlite3_int64 version = last.Int(0) + 1;
                const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                                     std::chrono::system_clock::now().time_since_epoch())
                                     .count();
                insert.Bind(1, collection);
                insert.Bind(2, id);
                insert.Bind(3, version);
                insert.Bind(4, body);
                insert.Bind(5, static_cast<sqlite3_int64>(now));
                trim.Bind(1, collection);
                trim.Bind(2, id);
                // With ten kept, writing version 12 deletes up to 2 and leaves 3 to 12; writing
                // version 3 gives -7 and deletes nothing.
                trim.Bind(3, version - kKeptVersions);
                done = insert.Step() == SQLITE_DONE && trim.Step() == SQLITE_DONE;
            }
        }
        if (!done) Fail("write");
    }
    if (done && Exec("COMMIT")) return true;
    // Also reached when COMMIT fails. Run directly rather than through Exec, so a failing rollback
    // cannot overwrite the error that led here.
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

CloudDocumentDb::Found CloudDocumentDb::Get(std::string_view collection, std::string_view id,
                                            std::string* body) {
    std::lock_guard lock(mutex_);
    if (!db_) return Found::Error;
    Statement read(db_,
                   "SELECT body FROM documents WHERE collection = ?1 AND id = ?2 "
                   "ORDER BY version DESC LIMIT 1");
    if (!read.ok()) {
        Fail("read");
        return Found::Error;
    }
    read.Bind(1, collection);
    read.Bind(2, id);
    const int rc = read.Step();
    if (rc == SQLITE_ROW) {
        // Written only when a version exists; a null body just asks whether there is one.
        if (body) *body = read.Text(0);
        return Found::Yes;
    }
    if (rc == SQLITE_DONE) return Found::No;
    Fail("read");
    return Found::Error;
}

int CloudDocumentDb::VersionCount(std::string_view collection, std::string_view id) {
    std::lock_guard lock(mutex_);
    if (!db_) return 0;
    Statement count(db_, "SELECT COUNT(*) FROM documents WHERE collection = ?1 AND id = ?2");
    // 0 stands for a failed read as well as for no versions.
    if (!count.ok()) return 0;
    count.Bind(1, collection);
    count.Bind(2, id);
    return count.Step() == SQLITE_ROW ? static_cast<int>(count.Int(0)) : 0;
}

}  // namespace platform
