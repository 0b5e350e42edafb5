#pragma once

#include <sys/types.h>

#include <functional>
#include <string>

namespace prefs_test {

// A forked copy of the test process. The child runs `body` with the write end of a pipe whose read end the
// parent holds, then leaves with _exit (never returning into the test framework).
class ChildProcess {
  public:
    explicit ChildProcess(const std::function<void(int writeFd)>& body);
    // Kills the child if it still runs.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t Pid() const { return pid_; }
    // Blocks until the child has written one byte (or closed the pipe); false when it closed it.
    bool WaitForSignal();
    // Everything the child writes until it closes the pipe.
    std::string ReadAll();
    void Kill();
    // The waitpid status.
    int Wait();

    // Runs `body` in a child and returns the text it returns (tests use "" for success).
    static std::string Run(const std::function<std::string()>& body);

  private:
    pid_t pid_ = -1;
    int readFd_ = -1;
    bool reaped_ = false;
};

}  // namespace prefs_test
