/*
 * Drives cloud save and load from the game's side, first over the local document file and then
 * against a server process the test starts. A test signs in to get a user id, then sends saves and
 * loads whose answers arrive on a later frame, after the worker has finished and the frames have
 * stepped. Some tests also open the document file directly, to plant documents or to see what was
 * stored under that id. SignIn starts a backend only when none is running, so tests that change
 * the build, the data directory or the server's faults shut the backend down between sign-ins.
 */
#include <signal.h>
#include <sys/stat.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "CloudClientTest.h"
#include "CloudServerProcess.h"
#include "platform/CloudDocumentDb.h"

namespace {

// Masks off the file type bits, so a regular file of mode 0100600 gives 0600. A file that cannot
// be read by stat gives -1, which equals no mode, so a missing file fails the comparison too.
int Mode(const std::filesystem::path& file) {
    struct stat st {};
    return ::stat(file.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 0777) : -1;
}

// A file that cannot be opened reads as an empty string, which the JSON parser then rejects with
// an exception.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

using CloudSave = CloudClientTest;

// The local document file: what a player with no server set uses.
TEST_F(CloudSave, LocalStoreSavesTheDocumentWholeAndTheLastSaveWins) {
    SignIn();
    const std::string id = Orvel_SignIn::Instance().UserId();
    ASSERT_TRUE(Orvel_SignIn::Instance().IsBackendLogin());
    EXPECT_EQ(id.size(), 32u) << id;
    EXPECT_EQ(Mode(dir.path() / "identity.json"), 0600);

    const Answer never = LoadNow();
    EXPECT_EQ(never.result, Result::Failed);
    EXPECT_EQ(never.data, "") << "a user who never saved";

    // Two saves in a row: each answered once, through its own callback, and the second wins.
    auto first = Save(R"({"Save_GoodsData":{"gold":1}})");
    auto second = Save(R"({"Save_GoodsData":{"gold":2}})");
    Settle();
    EXPECT_EQ(first->calls, 1);
    EXPECT_EQ(second->calls, 1);
    EXPECT_EQ(first->result, Result::Success);
    EXPECT_EQ(second->result, Result::Success);
    const Answer loaded = LoadNow();
    EXPECT_EQ(loaded.result, Result::Success);
    EXPECT_EQ(loaded.data, R"({"Save_GoodsData":{"gold":2}})");

    const std::filesystem::path file = dir.path() / "cloud.db";
    EXPECT_EQ(Mode(file), 0600);
    // Reads the stored document without going through LoadData, so the layout on disk is checked
    // as well as the round trip.
    platform::CloudDocumentDb db(file);
    std::string text;
    ASSERT_EQ(db.Get("SAVE_DATA", id, &text), platform::CloudDocumentDb::Found::Yes);
    // ordered_json keeps the keys in the order they were written. Plain json would sort them to
    // Data, Time, UserID, and the comparison below would fail.
    const nlohmann::ordered_json doc = nlohmann::ordered_json::parse(text);
    std::vector<std::string> keys;
    for (const auto& [key, value] : doc.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"UserID", "Time", "Data"}));
    EXPECT_EQ(doc["UserID"], id);
    // Only the shape of the time is checked, because its value depends on the clock.
    EXPECT_TRUE(
        std::regex_match(doc["Time"].get<std::string>(), std::regex(R"(\d\d/\d\d/\d{4} \d\d:\d\d:\d\d)")))
        << doc["Time"];
}

// A document that does not hold saved data within the cap loads as Failed with nothing.
TEST_F(CloudSave, ADocumentWithoutUsableDataLoadsAsFailed) {
    // The low cap makes 101 characters one too many. It is installed before the sign-in, so the
    // backend starts with it.
    setup.settings.cloud.maxDocumentBytes = 100;
    Reinstall();
    SignIn();
    const std::string id = Orvel_SignIn::Instance().UserId();
    // In order: no JSON at all, an array, an object without Data, Data as an object, Data as a
    // number, and Data as a string one character over the cap.
    const std::string cases[] = {
        "not json",
        "[\"Data\"]",
        R"({"UserID":"x","Time":"03/07/2025 14:05:09"})",
        R"({"Data":{"Save_GoodsData":{}}})",
        R"({"Data":12})",
        R"({"Data":")" + std::string(101, 'x') + "\"}",
    };
    platform::CloudDocumentDb db(dir.path() / "cloud.db");
    for (const std::string& doc : cases) {
        // Each document replaces the one before it under the same id, so a load sees just this
        // case.
        ASSERT_TRUE(db.Put("SAVE_DATA", id, doc));
        const Answer loaded = LoadNow();
        EXPECT_EQ(loaded.result, Result::Failed) << doc;
        EXPECT_EQ(loaded.data, "") << doc;
    }
    EXPECT_EQ(SaveNow(std::string(101, 'x')).result, Result::Failed) << "nor is such data saved";
    // The byte 0xff occurs nowhere in valid UTF-8.
    EXPECT_EQ(SaveNow("{\"name\":\"\xff\"}").result, Result::Failed)
        << "text that is not UTF-8 makes no document";
    // A good document in the same place loads, which shows that the failures above came from the
    // documents and not from the sign-in or the store.
    ASSERT_TRUE(db.Put("SAVE_DATA", id, R"({"Data":"ok"})"));
    EXPECT_EQ(LoadNow().data, "ok");
}

// Who the document belongs to, by build and sign-in; a request with no usable id fails without a document.
TEST_F(CloudSave, TheDocumentIdFollowsTheBuildAndTheSignIn) {
    struct Case {
        const char* name;
        bool developmentBuild;
        int backendStatus;       // 0: the backend is available at sign-in
        const char* editorPref;  // the preference "Editor_UserId"
        const char* userId;      // null: the identity's own id
        bool saves;
    };
    const Case cases[] = {
        {"player, signed in", false, 0, "", nullptr, true},
        {"player, backend unavailable", false, 1, "", "-", false},
        {"player, the editor id is ignored", false, 0, "tester_7", nullptr, true},
        {"development, built-in id", true, 0, "", "editor", true},
        {"development, chosen id", true, 0, "tester_7", "tester_7", true},
        {"development, unusable id", true, 0, "no such id!", "no such id!", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous row's backend is closed first, then the preference and the build flag are
        // set, so this row's sign-in works from its own values.
        Orvel_Backend::Shutdown();
        engine::Prefs::SetString("Editor_UserId", c.editorPref);
        setup.developmentBuild = c.developmentBuild;
        Reinstall();
        // Started here with the row's status, because SignIn would start one with the default
        // status if it found none.
        StartBackend(Backend(c.backendStatus));
        SignIn();
        const std::string id = Orvel_SignIn::Instance().UserId();
        if (c.userId) {
            EXPECT_EQ(id, c.userId);
        } else {
            EXPECT_EQ(id.size(), 32u) << id;
        }
        // The data carries the row's name, so a document left by an earlier row cannot pass for
        // this one's.
        const Answer saved = SaveNow(std::string("{\"by\":\"") + c.name + "\"}");
        EXPECT_EQ(saved.result, c.saves ? Result::Success : Result::Failed);
        const Answer loaded = LoadNow();
        EXPECT_EQ(loaded.data, c.saves ? std::string("{\"by\":\"") + c.name + "\"}" : "");
    }
    // "-" is the id reported when the backend was unavailable. The failed save of that row must
    // not have left a document under it.
    platform::CloudDocumentDb db(dir.path() / "cloud.db");
    EXPECT_EQ(db.Get("SAVE_DATA", "-", nullptr), platform::CloudDocumentDb::Found::No);
}

TEST_F(CloudSave, NotSignedInSaysDashAndTouchesNothing) {
    // The backend runs but the sign-in is never started, which is why the id stays "-".
    StartBackend(Backend());
    EXPECT_EQ(Orvel_SignIn::Instance().UserId(), "-");
    EXPECT_FALSE(Orvel_SignIn::Instance().IsSignIn_Login());
    auto saved = Save("{}");
    auto loaded = Load();
    EXPECT_EQ(saved->calls + loaded->calls, 0) << "answered on a later frame, never inside the call";
    Settle();
    EXPECT_EQ(saved->calls, 1);
    EXPECT_EQ(saved->result, Result::Failed);
    EXPECT_EQ(loaded->calls, 1);
    EXPECT_EQ(loaded->result, Result::Failed);
    EXPECT_EQ(loaded->data, "");
    // Neither starting the backend nor the two failed requests may create a file.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "cloud.db"));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "identity.json"));
}

// Against the real server.
class CloudSaveOnServer : public CloudClientTest {
  protected:
    // Every server started here uses the same server.db, so saved documents outlive a restart.
    // UseServer closes the old connection, so the next request goes to the new address.
    void StartServer(const std::vector<std::string>& args = {}, double deadline = 15) {
        server = std::make_unique<CloudServerProcess>(dir.path() / "server.db", args);
        ASSERT_TRUE(server->ok()) << server->error();
        UseServer(server->address(), deadline);
    }
    std::unique_ptr<CloudServerProcess> server;
};

TEST_F(CloudSaveOnServer, EachFaultEndsInOneFailedAnswer) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::vector<Result> saves;  // one save each, in order
    };
    const Case cases[] = {
        {"fail the next two", {"--fail-next", "2"}, {Result::Failed, Result::Failed, Result::Success}},
        {"drop the next connection", {"--drop-next", "1"}, {Result::Failed, Result::Success}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartServer(c.args);
        SignIn();
        // The faults are already armed when the sign-in runs. It has to succeed with them still
        // unspent, or the saves below would not fail in the listed order.
        ASSERT_TRUE(Orvel_SignIn::Instance().IsBackendLogin()) << server->Log();
        for (size_t i = 0; i < c.saves.size(); ++i)
            EXPECT_EQ(SaveNow("{\"n\":" + std::to_string(i) + "}").result, c.saves[i]) << i;
        const Answer loaded = LoadNow();
        EXPECT_EQ(loaded.result, Result::Success);
        // The last save is the one that succeeds: the first row sends n = 0, 1, 2 and loads 2. The
        // second row, on the same database, then replaces that document with n = 1.
        EXPECT_EQ(loaded.data, "{\"n\":" + std::to_string(c.saves.size() - 1) + "}");
        Orvel_Backend::Shutdown();
    }
}

TEST_F(CloudSaveOnServer, AnAnswerPastTheDeadlineFailsOnceAndTheLateOneIsDropped) {
    StartServer({"--delay-ms", "3000"}, 0.5);
    SignIn();
    ASSERT_TRUE(Orvel_SignIn::Instance().IsBackendLogin());
    // Capturing starts after the sign-in, so the count below covers this save alone.
    SafeLogCapture log;
    auto saved = Save("{}");
    Step(3, 0.25);  // the deadline passes on the game's clock while the server still holds the request
    EXPECT_EQ(saved->calls, 1);
    EXPECT_EQ(saved->result, Result::Failed);
    EXPECT_EQ(log.Errors("not answered within 0.5 s"), 1);
    // Waits out the server's delay and steps more frames, giving the late answer its chance to
    // call back a second time.
    Settle();
    EXPECT_EQ(saved->calls, 1) << "the late answer is dropped";
    EXPECT_EQ(CloudConnection::Instance().PendingCount(), 0);
}

TEST_F(CloudSaveOnServer, AServerKilledMidSaveFailsAndKeepsTheLastWholeVersion) {
    StartServer();
    SignIn();
    const std::string id = Orvel_SignIn::Instance().UserId();
    ASSERT_EQ(SaveNow("{\"v\":1}").result, Result::Success);
    // The first server is stopped before the next one opens the same database.
    server->StopWith(SIGTERM);

    // The delay is far longer than the test runs, so the server is still holding the save when it
    // is killed.
    StartServer({"--delay-ms", "60000"});
    auto saved = Save("{\"v\":2}");
    // Without this wait the kill could come before the request arrived, and the test would show
    // only a refused connection.
    ASSERT_TRUE(server->WaitForLog("PUT /v1/SAVE_DATA/" + id + " received")) << server->Log();
    // 128 plus the signal number, here 128 + 9 = 137, means the process died from the signal.
    // SIGKILL cannot be caught, so the server gets no chance to finish or tidy up.
    EXPECT_EQ(server->StopWith(SIGKILL), 128 + SIGKILL);
    Settle();
    EXPECT_EQ(saved->calls, 1);
    EXPECT_EQ(saved->result, Result::Failed);

    StartServer();
    const Answer loaded = LoadNow();
    EXPECT_EQ(loaded.result, Result::Success);
    EXPECT_EQ(loaded.data, "{\"v\":1}");
}

// A second device with the same identity signs in as the same user and reads the first one's save; a
// device with an identity of its own does not.
TEST_F(CloudSaveOnServer, TheSameIdentityElsewhereReadsTheSameDocument) {
    StartServer();
    // Capturing begins before the first sign-in, so the log check at the end covers the creation
    // of the identity and all three sign-ins.
    SafeLogCapture log;
    SignIn();
    const std::string id = Orvel_SignIn::Instance().UserId();
    ASSERT_EQ(SaveNow("{\"from\":\"first\"}").result, Result::Success);
    const nlohmann::json identity = nlohmann::json::parse(ReadAll(dir.path() / "identity.json"));
    const std::string secret = identity.at("secret").get<std::string>();
    Orvel_Backend::Shutdown();

    TempDir second;
    // The identity has to be in place before the sign-in. The third directory below gets none, so
    // that sign-in ends with a new id.
    std::filesystem::copy_file(dir.path() / "identity.json", second.path() / "identity.json");
    setup.dataDir = second.path();
    Reinstall();
    SignIn();
    EXPECT_EQ(Orvel_SignIn::Instance().UserId(), id);
    const Answer loaded = LoadNow();
    EXPECT_EQ(loaded.result, Result::Success);
    EXPECT_EQ(loaded.data, "{\"from\":\"first\"}");
    Orvel_Backend::Shutdown();

    TempDir third;
    setup.dataDir = third.path();
    Reinstall();
    SignIn();
    EXPECT_NE(Orvel_SignIn::Instance().UserId(), id);
    // The new user has never saved, so the load fails although the server still holds the first
    // user's document.
    EXPECT_EQ(LoadNow().result, Result::Failed);
    EXPECT_EQ(log.Infos(secret) + log.Errors(secret), 0) << "no secret or code in the log";
    EXPECT_EQ(server->Log().find(secret), std::string::npos);
}

}  // namespace
