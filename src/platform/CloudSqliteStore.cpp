/*
 * Serves the document store from a local database file. Put and Get both go through Db(), which
 * opens the database on first use and keeps it in db_; when it cannot be opened they return
 * Failed. Sign-in does not touch the database, and the user argument is ignored.
 */
#include "platform/CloudSqliteStore.h"

#include "engine/Log.h"
#include "platform/CloudCode.h"

namespace platform {

// The id comes out of the code itself. The token is freshly random and stored nowhere here; Put
// and Get do not compare it with anything.
std::optional<CloudUser> CloudSqliteStore::SignIn(const std::string& code) {
    auto parts = cloud_code::Parse(code);
    if (!parts) return std::nullopt;
    return CloudUser{parts->id, cloud_code::RandomHex(32)};
}

// Returns null when opening fails; otherwise db_ keeps ownership. No lock guards db_, so calls
// must come one at a time.
CloudDocumentDb* CloudSqliteStore::Db() {
    if (!db_) {
        db_ = std::make_unique<CloudDocumentDb>(file_);
        if (!db_->ok()) {
            engine::LogError("Cloud documents " + file_.string() + ": " + db_->error());
            db_.reset();  // tried again at the next call
        }
    }
    return db_.get();
}

CloudStatus CloudSqliteStore::Put(const CloudUser*, std::string_view collection, std::string_view id,
                                  const std::string& document) {
    CloudDocumentDb* db = Db();
    if (!db) return CloudStatus::Failed;
    if (db->Put(collection, id, document)) return CloudStatus::Ok;
    engine::LogError("Cloud documents: the write failed: " + db->error());
    return CloudStatus::Failed;
}

CloudStatus CloudSqliteStore::Get(const CloudUser*, std::string_view collection, std::string_view id,
                                  std::string* document) {
    CloudDocumentDb* db = Db();
    if (!db) return CloudStatus::Failed;
    switch (db->Get(collection, id, document)) {
        case CloudDocumentDb::Found::Yes:
            return CloudStatus::Ok;
        case CloudDocumentDb::Found::No:
            return CloudStatus::NotFound;
        // Leaves the switch for the logged failure below, unlike a missing document, which is an
        // ordinary answer.
        case CloudDocumentDb::Found::Error:
            break;
    }
    engine::LogError("Cloud documents: the read failed: " + db->error());
    return CloudStatus::Failed;
}

}  // namespace platform
