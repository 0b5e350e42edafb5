#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/prefs/PreferenceValue.h"
#include "engine/prefs/Prefs.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The persistent store: one SQLite database file (mode 0600, write-ahead log, synchronous=NORMAL) with one
// table `prefs(key, kind, value)`. Writes wait in memory and reads see them; Flush commits all of them in one
// transaction, so a crash leaves either every write of a Flush or none. A failed commit changes nothing on
// disk, keeps the writes pending for the next Flush, returns false and logs (once until a commit succeeds).
// Committed values are held in memory too, so reads never touch the disk. A commit waits a moment for a write
// lock held by another connection. A file with tables but no preference table is refused untouched.
// One connection, main thread only; take the ProfileLock first so that no other process opens the file.
class SqlitePreferenceStore final : public PreferenceStore {
  public:
    // Opens the store at `file`, creating it if needed. On failure (folder missing or not writable, file
    // read-only, corrupt or not a database) returns nullptr and sets `error` to a message fit to show
    // before exiting; the message is logged too.
    static std::unique_ptr<SqlitePreferenceStore> Open(const std::filesystem::path& file, std::string& error);

    // Commits what is pending (see Flush), then closes the database.
    ~SqlitePreferenceStore() override;
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    int GetInt(std::string_view key, int defaultValue = 0) override;
    void SetInt(std::string_view key, int value) override;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) override;
    void SetFloat(std::string_view key, float value) override;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) override;
    void DeleteKey(std::string_view key) override;
    // Free when nothing is pending, so the frame loop may call it every frame.
    bool Flush() override;
    // Flush, then checkpoint the log into the database file with a disk sync.
    bool FlushDurable() override;

    // For quitting: retries a failing commit (a database locked by another connection, a full disk) for up
    // to `patience`, then makes the result durable. False when writes are still pending: they would be lost.
    bool FlushBeforeClose(std::chrono::milliseconds patience);

    // Writes (sets and deletes) waiting for the next successful Flush.
    std::size_t PendingCount() const { return pending_.size(); }
    // Why the latest commit failed ("" before any failure).
    const std::string& LastFailure() const { return lastFailure_; }

  private:
    SqlitePreferenceStore(sqlite3* db, sqlite3_stmt* upsert, sqlite3_stmt* erase, PreferenceMap committed);

    const PreferenceValue* Find(std::string_view key) const;
    void Set(std::string_view key, std::optional<PreferenceValue> value);
    bool Commit(std::string& failure);

    sqlite3* db_;
    sqlite3_stmt* upsert_;
    sqlite3_stmt* erase_;
    PreferenceMap committed_;
    // A key mapped to nullopt is a pending delete.
    std::map<std::string, std::optional<PreferenceValue>, std::less<>> pending_;
    int failedFlushes_ = 0;
    std::string lastFailure_;
};

}  // namespace engine
