#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// A backend user: the id that names the player's documents and the token that proves it to the store.
struct CloudUser {
    std::string userId;
    std::string token;
};

enum class CloudStatus { Ok, NotFound, Failed };

// The cloud document database: one JSON document per (collection, id), replaced whole by each write.
// Every call blocks, so callers make them on a worker thread; one call at a time.
class CloudDocumentStore {
  public:
    virtual ~CloudDocumentStore() = default;

    // Exchanges a one-time sign-in code (see CloudCode.h) for a backend user; none when refused or failed.
    virtual std::optional<CloudUser> SignIn(const std::string& code) = 0;
    // `user` may be null (a development build's own id): stores that check identity then refuse.
    virtual CloudStatus Put(const CloudUser* user, std::string_view collection, std::string_view id,
                            const std::string& document) = 0;
    virtual CloudStatus Get(const CloudUser* user, std::string_view collection, std::string_view id,
                            std::string* document) = 0;
    // From another thread: the call in progress, and every later one, give up and fail soon.
    virtual void Cancel() {}
};

}  // namespace platform
