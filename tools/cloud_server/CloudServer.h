#pragma once

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

namespace httplib {
class Server;
}
namespace platform {
class CloudDocumentDb;
}

// The cloud document server: sign-in with the one-time code of the game's identity stand-in for a bearer
// token, then PUT and GET of /v1/<collection>/<id> for the token's own id only. Documents are JSON objects of
// at most maxDocumentBytes; the last 10 versions of each are kept, each write in one transaction. Faults for
// tests apply to document requests only. Tokens, codes and secrets are never logged.
class CloudServer {
  public:
    struct Options {
        std::filesystem::path db = "cloud.db";
        size_t maxDocumentBytes = 1 << 20;
        int failNext = 0;  // answer the next N document requests 503
        int delayMs = 0;   // hold each document request this long first
        int dropNext = 0;  // cut the connection of the next N document requests mid-answer
    };

    explicit CloudServer(Options options);
    ~CloudServer();

    // Empty when the database opened, else why not.
    const std::string& error() const { return error_; }
    // Binds 127.0.0.1 on `port` (0: any free port); the port, or -1.
    int Bind(int port);
    // Serves until Stop.
    bool Listen();
    // From any thread.
    void Stop();

  private:
    void Routes();
    bool OpenAccounts();

    Options options_;
    std::string error_;
    std::unique_ptr<platform::CloudDocumentDb> db_;
    std::unique_ptr<httplib::Server> server_;
    std::atomic<int> failNext_;
    std::atomic<int> dropNext_;
    // A stop cuts the fault delay short, so SIGTERM never waits for it.
    std::mutex stopMutex_;
    std::condition_variable stopCv_;
    bool stopping_ = false;
};
