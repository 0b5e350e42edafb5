#pragma once

#include <atomic>
#include <mutex>
#include <string>

#include "platform/CloudDocumentStore.h"

namespace httplib {
class Client;
}

namespace platform {

// The cloud store behind the cloud server: sign-in by POST /v1/signin, documents by PUT and GET
// /v1/<collection>/<id> with the user's bearer token. Any answer other than the expected one, a network
// error or a step (connect, send, receive) longer than a second past `timeoutSeconds` fails. Tokens and
// codes are never logged.
class CloudHttpStore final : public CloudDocumentStore {
  public:
    // `address`: "host:port" or "http://host:port".
    CloudHttpStore(std::string address, double timeoutSeconds);
    ~CloudHttpStore() override;

    std::optional<CloudUser> SignIn(const std::string& code) override;
    CloudStatus Put(const CloudUser* user, std::string_view collection, std::string_view id,
                    const std::string& document) override;
    CloudStatus Get(const CloudUser* user, std::string_view collection, std::string_view id,
                    std::string* document) override;
    void Cancel() override;

  private:
    // The client of the call in progress, registered so that Cancel can stop it.
    class Call;

    std::string address_;
    double timeoutSeconds_;
    std::atomic<bool> cancelled_{false};
    std::mutex mutex_;
    httplib::Client* current_ = nullptr;
};

}  // namespace platform
