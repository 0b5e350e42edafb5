#pragma once

#include <filesystem>
#include <memory>

#include "platform/CloudDocumentDb.h"
#include "platform/CloudDocumentStore.h"

namespace platform {

// The cloud store when no server is set: a document file in the player's data folder, standing for the
// remote database, so a new player needs nothing set up. It is the player's own file, so any well-formed
// sign-in code signs in as its id and every id may be read and written. The file opens at the first
// document call.
class CloudSqliteStore final : public CloudDocumentStore {
  public:
    explicit CloudSqliteStore(std::filesystem::path file) : file_(std::move(file)) {}

    std::optional<CloudUser> SignIn(const std::string& code) override;
    CloudStatus Put(const CloudUser* user, std::string_view collection, std::string_view id,
                    const std::string& document) override;
    CloudStatus Get(const CloudUser* user, std::string_view collection, std::string_view id,
                    std::string* document) override;

  private:
    CloudDocumentDb* Db();

    std::filesystem::path file_;
    std::unique_ptr<CloudDocumentDb> db_;
};

}  // namespace platform
