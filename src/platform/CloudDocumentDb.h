#pragma once

#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>

struct sqlite3;

namespace platform {

// One SQLite file of cloud documents (mode 0600, WAL). Each write adds a version of its (collection, id) in
// one transaction and drops all but the newest kKeptVersions, so a process killed mid-write leaves the
// previous version whole. Thread-safe. Shared by the game's local store and the cloud server, so it uses
// SQLite and the standard library only.
class CloudDocumentDb {
  public:
    static constexpr int kKeptVersions = 10;
    enum class Found { Yes, No, Error };

    // Opens or creates the file; ok() tells whether that worked and error() why not.
    explicit CloudDocumentDb(const std::filesystem::path& file);
    ~CloudDocumentDb();
    CloudDocumentDb(const CloudDocumentDb&) = delete;
    CloudDocumentDb& operator=(const CloudDocumentDb&) = delete;

    bool ok() const { return db_ != nullptr; }
    const std::string& error() const { return error_; }

    bool Put(std::string_view collection, std::string_view id, std::string_view body);
    // The newest version.
    Found Get(std::string_view collection, std::string_view id, std::string* body);
    int VersionCount(std::string_view collection, std::string_view id);
    // The connection, for a caller's own tables in the same file; lock mutex() around its use.
    sqlite3* handle() const { return db_; }
    std::mutex& mutex() { return mutex_; }

  private:
    bool Exec(const char* sql);
    void Fail(std::string_view what);

    sqlite3* db_ = nullptr;
    std::string error_;
    std::mutex mutex_;
};

}  // namespace platform
