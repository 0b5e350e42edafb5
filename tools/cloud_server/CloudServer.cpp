/*
 * Serves JSON documents over HTTP to signed-in users, with accounts, token hashes and used codes
 * kept in the same SQLite database as the documents. A sign-in trades a one-time code for a bearer
 * token; each document request then passes the fault injection, the token lookup and the owner
 * check before it reaches the store. The account statements share one connection and run under the
 * database's mutex. Construct, check error(), Bind and then Listen, which blocks until Stop is
 * called from another thread.
 */
#include "CloudServer.h"

#include <httplib.h>
#include <openssl/evp.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <mutex>
#include <nlohmann/json.hpp>

#include "platform/CloudCode.h"
#include "platform/CloudDocumentDb.h"

namespace {

using nlohmann::json;

// Each byte gives two digits, high half first: 0xA7 becomes "a7". A SHA-256 digest of 32 bytes
// makes 64 characters.
std::string Sha256Hex(const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr);
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        hex.push_back(kDigits[digest[i] >> 4]);
        hex.push_back(kDigits[digest[i] & 0xF]);
    }
    return hex;
}

void Answer(httplib::Response& res, int status, const std::string& message) {
    res.status = status;
    res.set_content(json{{"error", message}}.dump(), "application/json");
}

// One statement on the shared connection; the caller holds the database's mutex.
class Sql {
  public:
    // A statement that fails to prepare leaves the pointer null, and Step reports that as an
    // error, so callers need to check only the result of Step.
    Sql(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Sql() { sqlite3_finalize(stmt_); }
    Sql(const Sql&) = delete;
    Sql& operator=(const Sql&) = delete;
    Sql& Bind(int i, const std::string& text) {
        // SQLITE_TRANSIENT makes SQLite copy the text, so a temporary such as a fresh hash may be
        // bound. Parameters count from 1, while the columns in Text count from 0.
        sqlite3_bind_text(stmt_, i, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        return *this;
    }
    int Step() { return stmt_ ? sqlite3_step(stmt_) : SQLITE_ERROR; }
    std::string Text(int column) {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        return t ? std::string(t) : std::string();
    }

  private:
    sqlite3_stmt* stmt_ = nullptr;
};

bool Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Takes one from a fault count; false once it is used up.
bool TakeOne(std::atomic<int>& count) {
    // A failed exchange reloads n, so requests on several threads cannot take the same fault
    // twice. After a success n still holds the value before the decrement: a count of 1 returns
    // true and leaves 0.
    int n = count.load();
    while (n > 0 && !count.compare_exchange_weak(n, n - 1)) {
    }
    return n > 0;
}

// Sign-in is left out so that a test can still get a token while faults are set.
bool IsDocumentRequest(const httplib::Request& req) {
    return req.path.starts_with("/v1/") && req.path != "/v1/signin";
}

}  // namespace

// The parameter is moved from first, so the fault counts read the member options_, which is
// declared before them. When the database or its tables fail, no routes are set up and error()
// tells why.
CloudServer::CloudServer(Options options)
    : options_(std::move(options)),
      server_(std::make_unique<httplib::Server>()),
      failNext_(options_.failNext),
      dropNext_(options_.dropNext) {
    db_ = std::make_unique<platform::CloudDocumentDb>(options_.db);
    if (!db_->ok()) {
        error_ = options_.db.string() + ": " + db_->error();
        return;
    }
    if (!OpenAccounts()) {
        error_ = options_.db.string() + ": cannot create the account tables";
        return;
    }
    Routes();
}

// Defined here because the header only forward-declares the two types held by unique_ptr, and
// deleting them needs their full definitions.
CloudServer::~CloudServer() = default;

bool CloudServer::OpenAccounts() {
    std::lock_guard lock(db_->mutex());
    sqlite3* db = db_->handle();
    return Exec(db, "CREATE TABLE IF NOT EXISTS users(id TEXT PRIMARY KEY, secret_hash TEXT NOT NULL)") &&
           Exec(db,
                "CREATE TABLE IF NOT EXISTS tokens(token_hash TEXT PRIMARY KEY, user_id TEXT NOT NULL)") &&
           Exec(db, "CREATE TABLE IF NOT EXISTS used_codes(nonce TEXT PRIMARY KEY)");
}

int CloudServer::Bind(int port) {
    if (port == 0) return server_->bind_to_any_port("127.0.0.1");
    return server_->bind_to_port("127.0.0.1", port) ? port : -1;
}

bool CloudServer::Listen() {
    return server_->listen_after_bind();
}

void CloudServer::Stop() {
    {
        // The flag changes under the mutex so that a delayed request cannot miss the wake-up
        // between testing it and going to sleep.
        std::lock_guard lock(stopMutex_);
        stopping_ = true;
    }
    stopCv_.notify_all();
    server_->stop();
}

void CloudServer::Routes() {
    httplib::Server& s = *server_;
    s.set_payload_max_length(options_.maxDocumentBytes);
    s.set_logger([](const httplib::Request& req, const httplib::Response& res) {
        std::fprintf(stderr, "cloud_server: %s %s %d\n", req.method.c_str(), req.path.c_str(), res.status);
    });

    // Runs before the route handlers, so a request with a bad token uses up a fault too. Failures
    // go before drops: with one of each set, the first request gets 503 and the second is cut off.
    s.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        if (!IsDocumentRequest(req)) return httplib::Server::HandlerResponse::Unhandled;
        std::fprintf(stderr, "cloud_server: %s %s received\n", req.method.c_str(), req.path.c_str());
        if (options_.delayMs > 0) {
            std::unique_lock lock(stopMutex_);
            stopCv_.wait_for(lock, std::chrono::milliseconds(options_.delayMs), [this] { return stopping_; });
        }
        if (TakeOne(failNext_)) {
            Answer(res, 503, "failing on request");
            return httplib::Server::HandlerResponse::Handled;
        }
        if (TakeOne(dropNext_)) {
            // Headers promise a body that never comes: the connection is cut mid-answer.
            res.status = 200;
            res.set_content_provider(64, "application/json",
                                     [](size_t, size_t, httplib::DataSink&) { return false; });
            return httplib::Server::HandlerResponse::Handled;
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });

    s.Post("/v1/signin", [this](const httplib::Request& req, httplib::Response& res) {
        // Parsing without exceptions turns bad JSON into a value that is not an object. The object
        // test comes first because value() throws on other types.
        json body = json::parse(req.body, nullptr, false);
        auto parts = body.is_object() && body.value("code", json()).is_string()
                         ? platform::cloud_code::Parse(body["code"].get<std::string>())
                         : std::nullopt;
        if (!parts) return Answer(res, 400, "not a sign-in code");
        const std::string secretHash = Sha256Hex(parts->secret);
        const std::string token = platform::cloud_code::RandomHex(32);
        std::lock_guard lock(db_->mutex());
        sqlite3* db = db_->handle();
        // Takes SQLite's write lock at the start, so the code, the user and the token are stored
        // together or not at all.
        if (!Exec(db, "BEGIN IMMEDIATE")) return Answer(res, 500, "database busy");
        // Every refusal from here on must go through this, or the shared connection would stay
        // inside an open transaction. The rollback also takes back the nonce just inserted.
        auto refuse = [&](int status, const char* why) {
            Exec(db, "ROLLBACK");
            Answer(res, status, why);
        };
        // The primary key does the check: a nonce that is already stored makes the insert fail.
        if (Sql(db, "INSERT INTO used_codes(nonce) VALUES(?1)").Bind(1, parts->nonce).Step() != SQLITE_DONE)
            return refuse(401, "code already used");
        Sql user(db, "SELECT secret_hash FROM users WHERE id = ?1");
        user.Bind(1, parts->id);
        const int found = user.Step();
        // A known id must show the secret it registered with. An unknown id is registered here
        // with the secret of its first sign-in.
        if (found == SQLITE_ROW) {
            if (user.Text(0) != secretHash) return refuse(401, "wrong secret for this id");
        } else if (found != SQLITE_DONE || Sql(db, "INSERT INTO users(id, secret_hash) VALUES(?1, ?2)")
                                                   .Bind(1, parts->id)
                                                   .Bind(2, secretHash)
                                                   .Step() != SQLITE_DONE) {
            return refuse(500, "cannot register the id");
        }
        // Only the hash is stored; the token itself exists just in the answer, so a client that
        // loses it has to sign in again.
        if (Sql(db, "INSERT INTO tokens(token_hash, user_id) VALUES(?1, ?2)")
                    .Bind(1, Sha256Hex(token))
                    .Bind(2, parts->id)
                    .Step() != SQLITE_DONE ||
            !Exec(db, "COMMIT"))
            return refuse(500, "cannot issue a token");
        res.status = 200;
        res.set_content(json{{"user_id", parts->id}, {"token", token}}.dump(), "application/json");
    });

    // The token's user, or "" after answering 401.
    auto authorise = [this](const httplib::Request& req, httplib::Response& res) -> std::string {
        const std::string header = req.get_header_value("Authorization");
        constexpr std::string_view kBearer = "Bearer ";
        std::string userId;
        if (header.starts_with(kBearer)) {
            std::lock_guard lock(db_->mutex());
            Sql token(db_->handle(), "SELECT user_id FROM tokens WHERE token_hash = ?1");
            token.Bind(1, Sha256Hex(header.substr(kBearer.size())));
            if (token.Step() == SQLITE_ROW) userId = token.Text(0);
        }
        if (userId.empty()) Answer(res, 401, "no valid bearer token");
        return userId;
    };

    // The first group is the collection and the second the document id. The sign-in path has a
    // single part after /v1/, so it does not match.
    const char* kDocument = R"(/v1/([A-Z_]{1,64})/([A-Za-z0-9_-]{1,128}))";
    s.Put(kDocument, [this, authorise](const httplib::Request& req, httplib::Response& res) {
        const std::string user = authorise(req, res);
        // An empty user means that the 401 is already written, so the handler must not touch the
        // answer again.
        if (user.empty()) return;
        const std::string id = req.matches[2];
        if (id != user) return Answer(res, 403, "not this token's document");
        if (req.body.size() > options_.maxDocumentBytes) return Answer(res, 413, "document too large");
        // Parsed only as a check; the body is stored as it was received.
        if (!json::parse(req.body, nullptr, false).is_object()) return Answer(res, 400, "not a JSON object");
        if (!db_->Put(std::string(req.matches[1]), id, req.body)) return Answer(res, 500, "write failed");
        res.status = 204;
    });
    s.Get(kDocument, [this, authorise](const httplib::Request& req, httplib::Response& res) {
        const std::string user = authorise(req, res);
        if (user.empty()) return;
        const std::string id = req.matches[2];
        if (id != user) return Answer(res, 403, "not this token's document");
        std::string body;
        switch (db_->Get(std::string(req.matches[1]), id, &body)) {
            case platform::CloudDocumentDb::Found::Yes:
                res.status = 200;
                res.set_content(body, "application/json");
                return;
            case platform::CloudDocumentDb::Found::No:
                return Answer(res, 404, "no document");
            case platform::CloudDocumentDb::Found::Error:
                return Answer(res, 500, "read failed");
        }
    });
}
