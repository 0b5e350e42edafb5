/*
 * Runs a function in a forked child and gives the parent the read end of a pipe to it. The parent
 * can wait for one byte, read until the pipe closes, kill the child or collect its status. Once
 * the child is reaped, its pid is no longer signalled or waited for.
 */
#include "engine/prefs/ChildProcess.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

namespace prefs_test {

ChildProcess::ChildProcess(const std::function<void(int writeFd)>& body) {
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
        close(fds[0]);
        body(fds[1]);
        _exit(0);
    }
    // The parent must drop its own write end, or its reads would never see end of file after the
    // child exits.
    close(fds[1]);
    readFd_ = fds[0];
}

ChildProcess::~ChildProcess() {
    if (!reaped_) {
        Kill();
        Wait();
    }
    close(readFd_);
}

bool ChildProcess::WaitForSignal() {
    char byte;
    return read(readFd_, &byte, 1) == 1;
}

std::string ChildProcess::ReadAll() {
    std::string text;
    char buffer[4096];
    ssize_t n;
    while ((n = read(readFd_, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(n));
    return text;
}

void ChildProcess::Kill() {
    if (!reaped_) kill(pid_, SIGKILL);
}

int ChildProcess::Wait() {
    int status = 0;
    if (!reaped_) {
        waitpid(pid_, &status, 0);
        reaped_ = true;
    }
    return status;
}

std::string ChildProcess::Run(const std::function<std::string()>& body) {
    ChildProcess child([&](int fd) {
        const std::string result = body();
        if (write(fd, result.data(), result.size()) < 0) _exit(2);
    });
    // Read before waiting: a child with more output than the pipe holds would block in write and
    // never exit.
    std::string result = child.ReadAll();
    const int status = child.Wait();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "child process failed: " + result;
    return result;
}

}  // namespace prefs_test
