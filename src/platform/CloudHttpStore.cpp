/*
 * Sends each store operation as one blocking HTTP request, through a client that lives only for
 * that operation. SignIn, Put and Get wrap the request in a Call, which sets the timeouts and
 * publishes its client in current_ under mutex_. Cancel, coming from another thread, uses that
 * pointer to stop the request. cancelled_ is not cleared once set, so operations after a Cancel
 * fail before sending anything. There is a single current_ slot, so operations must not overlap.
 */
#include "platform/CloudHttpStore.h"

#include <httplib.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/Log.h"

namespace platform {

namespace {

std::string WithScheme(const std::string& address) {
    return address.find("://") == std::string::npos ? "http://" + address : address;
}

// A false result means that no response arrived, so the status may be read only after that test.
std::string Describe(const httplib::Result& result) {
    if (!result) return "network error: " + httplib::to_string(result.error());
    return "status " + std::to_string(result->status);
}

}  // namespace

// Registers the client on construction and withdraws it on destruction, so every return path of an
// operation clears current_. The destructor's body runs before client_ is destroyed, so current_
// never points to a dead client.
class CloudHttpStore::Call {
  public:
    explicit Call(CloudHttpStore& store) : store_(store), client_(WithScheme(store.address_)) {
        // A second past the caller's deadline: the caller has answered by then, and the worker is free.
        const double t = (store.timeoutSeconds_ > 0 ? store.timeoutSeconds_ : 15.0) + 1.0;
        // Splits the seconds into the two parts httplib takes: a timeout of 2.5 gives t = 3.5, so
        // sec = 3 and usec = 500000. A zero or negative timeout gives 16 seconds.
        const auto sec = static_cast<time_t>(t);
        const auto usec = static_cast<time_t>(std::lround((t - static_cast<double>(sec)) * 1e6));
        client_.set_connection_timeout(sec, usec);
        client_.set_read_timeout(sec, usec);
        client_.set_write_timeout(sec, usec);
        client_.set_keep_alive(false);
        // Published last, when the client is fully configured, since Cancel may use it as soon as
        // the lock is released.
        std::lock_guard lock(store_.mutex_);
        store_.current_ = &client_;
    }
    ~Call() {
        // Waits for a Cancel that is inside stop(), which would otherwise be using a client being
        // destroyed.
        std::lock_guard lock(store_.mutex_);
        store_.current_ = nullptr;
    }
    Call(const Call&) = delete;
    Call& operator=(const Call&) = delete;

    httplib::Client& client() { return client_; }
    bool usable() const { return client_.is_valid() && !store_.cancelled_.load(); }

  private:
    CloudHttpStore& store_;
    httplib::Client client_;
};

CloudHttpStore::CloudHttpStore(std::string address, double timeoutSeconds)
    : address_(std::move(address)), timeoutSeconds_(timeoutSeconds) {}

CloudHttpStore::~CloudHttpStore() = default;

void CloudHttpStore::Cancel() {
    // Set before current_ is read: a Call that registers later finds the flag in usable(), and one
    // already registered is reached through stop().
    cancelled_.store(true);
    std::lock_guard lock(mutex_);
    if (current_) current_->stop();
}

std::optional<CloudUser> CloudHttpStore::SignIn(const std::string& code) {
    Call call(*this);
    if (!call.usable()) return std::nullopt;
    const std::string body = nlohmann::json{{"code", code}}.dump();
    httplib::Result result = call.client().Post("/v1/signin", body, "application/json");
    if (!result || result->status != 200) {
        engine::LogError("Cloud sign-in refused: " + Describe(result));
        return std::nullopt;
    }
    // With exceptions turned off, bad JSON gives a discarded value, which is_object() rejects.
    // That test must come first because value() throws on anything but an object; a missing member
    // becomes null and fails is_string().
    nlohmann::json answer = nlohmann::json::parse(result->body, nullptr, false);
    if (!answer.is_object() || !answer.value("user_id", nlohmann::json()).is_string() ||
        !answer.value("token", nlohmann::json()).is_string()) {
        engine::LogError("Cloud sign-in: the server's answer is not a user and a token");
        return std::nullopt;
    }
    return CloudUser{answer["user_id"].get<std::string>(), answer["token"].get<std::string>()};
}

CloudStatus CloudHttpStore::Put(const CloudUser* user, std::string_view collection, std::string_view id,
                                const std::string& document) {
    if (!user) {
        engine::LogError("Cloud save: not signed in to the cloud server");
        return CloudStatus::Failed;
    }
    Call call(*this);
    if (!call.usable()) return CloudStatus::Failed;
    httplib::Headers headers{{"Authorization", "Bearer " + user->token}};
    // Collection "saves" with id "ab12" gives "/v1/saves/ab12"; Get builds the same path, so it
    // reads what was written here.
    const std::string path = "/v1/" + std::string(collection) + "/" + std::string(id);
    httplib::Result result = call.client().Put(path, headers, document, "application/json");
    // 204 is success without a body, which suits a write, as nothing in the answer is read.
    if (result && (result->status == 200 || result->status == 204)) return CloudStatus::Ok;
    engine::LogError("Cloud save failed: " + Describe(result));
    return CloudStatus::Failed;
}

CloudStatus CloudHttpStore::Get(const CloudUser* user, std::string_view collection, std::string_view id,
                                std::string* document) {
    if (!user) {
        engine::LogError("Cloud load: not signed in to the cloud server");
        return CloudStatus::Failed;
    }
    Call call(*this);
    if (!call.usable()) return CloudStatus::Failed;
    httplib::Headers headers{{"Authorization", "Bearer " + user->token}};
    const std::string path = "/v1/" + std::string(collection) + "/" + std::string(id);
    httplib::Result result = call.client().Get(path, headers);
    if (result && result->status == 200) {
        // A null `document` makes this a test of whether the document exists.
        if (document) *document = result->body;
        return CloudStatus::Ok;
    }
    // Kept apart from failure and not logged: the server answered, and it has no such document.
    if (result && result->status == 404) return CloudStatus::NotFound;
    engine::LogError("Cloud load failed: " + Describe(result));
    return CloudStatus::Failed;
}

}  // namespace platform
