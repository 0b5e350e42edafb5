/*
 * Drives the real server process over HTTP and checks sign-in, document ownership, the size cap
 * and what survives a restart. A test starts the server on a database in its own temporary
 * directory, trades a code from code::Make() for a bearer token, then puts and gets documents with
 * it. The helpers turn a request without a response into status -1, so a dead server shows up as a
 * wrong status.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>

#include <nlohmann/json.hpp>

#include "CloudServerProcess.h"
#include "platform/CloudCode.h"
#include "platform/CloudDocumentDb.h"
#include "platform/TempDir.h"

namespace {

namespace code = platform::cloud_code;

const std::string kAlice = "alice";
const std::string kAliceSecret = "a11ce5ec";

// The data is a string field, so {"gold":5} travels as escaped text and not as a nested object.
// Tests compare fetched bodies with this same text, so the server has to return what was put
// unchanged.
std::string Doc(const std::string& id, const std::string& data) {
    return nlohmann::json{{"UserID", id}, {"Time", "03/07/2025 14:05:09"}, {"Data", data}}.dump();
}

class CloudServerTest : public ::testing::Test {
  protected:
    void Start(const std::vector<std::string>& args = {}) {
        // The new process starts before the assignment destroys the old one. A test that restarts
        // on the same database therefore stops the first server itself.
        server_ = std::make_unique<CloudServerProcess>(Db(), args);
        ASSERT_TRUE(server_->ok()) << server_->error();
    }
    std::filesystem::path Db() const { return dir_.path() / "cloud.db"; }
    httplib::Client Client() const { return httplib::Client("127.0.0.1", server_->port()); }

    // The sign-in's status and, when it is 200, the token.
    std::pair<int, std::string> SignIn(const std::string& signInCode) {
        httplib::Result r =
            Client().Post("/v1/signin", nlohmann::json{{"code", signInCode}}.dump(), "application/json");
        if (!r) return {-1, ""};
        if (r->status != 200) return {r->status, ""};
        return {200, nlohmann::json::parse(r->body).at("token").get<std::string>()};
    }
    std::string Token(const std::string& id, const std::string& secret) {
        // The check is an EXPECT because ASSERT cannot be used in a function that returns a value.
        // After a failed sign-in the token is empty.
        auto [status, token] = SignIn(code::Make(id, secret));
        EXPECT_EQ(status, 200) << id;
        return token;
    }
    int Put(const std::string& token, const std::string& path, const std::string& body) {
        httplib::Result r =
            Client().Put(path, {{"Authorization", "Bearer " + token}}, body, "application/json");
        return r ? r->status : -1;
    }
    std::pair<int, std::string> Get(const std::string& token, const std::string& path) {
        httplib::Result r = Client().Get(path, {{"Authorization", "Bearer " + token}});
        return r ? std::pair{r->status, r->body} : std::pair{-1, std::string()};
    }

    // Declared before server_, so it is destroyed after it: the server has exited before the
    // directory object that holds its database goes.
    TempDir dir_;
    std::unique_ptr<CloudServerProcess> server_;
};

TEST_F(CloudServerTest, ATokenReadsAndWritesOnlyItsOwnDocument) {
    Start();
    const std::string alice = Token(kAlice, kAliceSecret);
    const std::string bob = Token("bob", "b0b");
    const std::string path = "/v1/SAVE_DATA/" + kAlice;
    ASSERT_EQ(Put(alice, path, Doc(kAlice, "{\"gold\":5}")), 204);
    EXPECT_EQ(Get(alice, path), (std::pair<int, std::string>{200, Doc(kAlice, "{\"gold\":5}")}));

    struct Case {
        const char* name;
        std::string token;
        std::string path;
        int status;
    };
    const Case refused[] = {
        {"no token", "", path, 401},
        {"a made-up token", std::string(64, 'f'), path, 401},
        {"another user's document", bob, path, 403},
        {"a document never written", alice, "/v1/OTHER/" + kAlice, 404},
    };
    for (const Case& c : refused) {
        EXPECT_EQ(Get(c.token, c.path).first, c.status) << c.name;
        // The 404 row is only about reading. Its path carries alice's own id, so a put there is no
        // refusal to check.
        if (c.status != 404) {
            EXPECT_EQ(Put(c.token, c.path, Doc(kAlice, "stolen")), c.status) << c.name;
        }
    }
    // Valid JSON sent by the rightful owner, so only its being an array can cause the 400.
    EXPECT_EQ(Put(alice, path, "[1, 2]"), 400) << "a document is a JSON object";
    EXPECT_EQ(Get(alice, path).second, Doc(kAlice, "{\"gold\":5}")) << "no refused write landed";
}

TEST_F(CloudServerTest, AnIdIsBoundToItsFirstSecretAndACodeSignsInOnce) {
    Start();
    // The same string is sent twice. Further down, a second code made from the same id and secret
    // is accepted, which shows that the code is used up and not the identity.
    const std::string first = code::Make(kAlice, kAliceSecret);
    EXPECT_EQ(SignIn(first).first, 200);
    EXPECT_EQ(SignIn(first).first, 401) << "a used code";
    EXPECT_EQ(SignIn(code::Make(kAlice, "0123abcd")).first, 401) << "the same id with another secret";
    EXPECT_EQ(SignIn(code::Make(kAlice, kAliceSecret)).first, 200) << "a new code of the same identity";
    // Malformed codes get 400, unlike the well-formed but refused ones above, which get 401.
    for (const char* bad : {"", "alice", "alice.zz.00", "-.00.00", "a b.00.00"})
        EXPECT_EQ(SignIn(bad).first, 400) << bad;
    const std::string log = server_->Log();
    EXPECT_EQ(log.find(kAliceSecret), std::string::npos) << "secrets stay out of the log";
}

TEST_F(CloudServerTest, DocumentsOverTheCapAreRefusedWith413) {
    // Doc() adds fewer than 100 characters around the data, so 1500 stays under the cap of 2000
    // and 3000 is over it.
    Start({"--max-document-bytes", "2000"});
    const std::string token = Token(kAlice, kAliceSecret);
    const std::string path = "/v1/SAVE_DATA/" + kAlice;
    const std::string small = Doc(kAlice, std::string(1500, 'x'));
    ASSERT_EQ(Put(token, path, small), 204);
    EXPECT_EQ(Put(token, path, Doc(kAlice, std::string(3000, 'y'))), 413);
    // The refused put must leave the earlier document in place.
    EXPECT_EQ(Get(token, path).second, small);
}

TEST_F(CloudServerTest, KeepsTheLastTenVersionsAndStopsCleanlyOnSigterm) {
    Start();
    const std::string token = Token(kAlice, kAliceSecret);
    const std::string path = "/v1/SAVE_DATA/" + kAlice;
    // Eleven writes, one more than are kept, so the count of 10 below shows that a version was
    // dropped.
    for (int i = 1; i <= 11; ++i) ASSERT_EQ(Put(token, path, Doc(kAlice, std::to_string(i))), 204) << i;
    EXPECT_EQ(server_->StopWith(SIGTERM), 0);
    EXPECT_NE(server_->Log().find("stopped"), std::string::npos);
    {
        // Opened directly while no server runs, and closed by the end of this block before the
        // next one starts.
        platform::CloudDocumentDb db(Db());
        ASSERT_TRUE(db.ok()) << db.error();
        EXPECT_EQ(db.VersionCount("SAVE_DATA", kAlice), 10);
    }
    Start();
    EXPECT_EQ(Get(token, path), (std::pair<int, std::string>{200, Doc(kAlice, "11")}))
        << "the token and the newest version outlive a restart";
}

}  // namespace
