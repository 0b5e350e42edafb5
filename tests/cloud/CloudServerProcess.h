#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

// The cloud server built beside the test binary, run as a child process on a free port. Its stderr goes to a
// file beside its database, so tests can wait for what it reports.
class CloudServerProcess {
  public:
    // Starts the server with `args` after --db and waits for its port line; ok() tells whether it came.
    CloudServerProcess(const std::filesystem::path& db, const std::vector<std::string>& args = {});
    // SIGTERM, then waits.
    ~CloudServerProcess();
    CloudServerProcess(const CloudServerProcess&) = delete;
    CloudServerProcess& operator=(const CloudServerProcess&) = delete;

    bool ok() const { return port_ > 0; }
    int port() const { return port_; }
    std::string address() const { return "127.0.0.1:" + std::to_string(port_); }
    const std::string& error() const { return error_; }

    // Sends `signal` and waits for the exit: the exit code, or 128 + the signal that ended it.
    int StopWith(int signal);
    // Waits (a bounded while) until the server's log holds `text`.
    bool WaitForLog(const std::string& text) const;
    std::string Log() const;

  private:
    pid_t pid_ = -1;
    int port_ = -1;
    std::string error_;
    std::filesystem::path logFile_;
};
