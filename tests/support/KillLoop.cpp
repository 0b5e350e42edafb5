/*
 * Runs a body in a forked child and kills it at a random moment after its first byte. The pipe
 * serves both as the start signal and as the channel for reports, which the parent empties before
 * and after the kill.
 */
#include "support/KillLoop.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

namespace testing_support {

namespace {

// Appends what the child has written so far, without blocking.
void Drain(int fd, std::string* into) {
    char buffer[4096];
    ssize_t n;
    while ((n = read(fd, buffer, sizeof buffer)) > 0)
        if (into) into->append(buffer, static_cast<size_t>(n));
}

}  // namespace

std::string KillAtRandom(const std::function<void(int writeFd)>& body, std::mt19937& rng, int maxDelayUs,
                         std::string* reported) {
    int fds[2];
    if (pipe(fds) != 0) return "pipe failed";
    const pid_t child = fork();
    if (child < 0) return "fork failed";
    if (child == 0) {
        close(fds[0]);
        body(fds[1]);
        // Leaves without running the exit handlers and static destructors that the child inherited
        // from the parent.
        _exit(0);
    }
    // With this copy closed, the read below returns 0 if the child exits without writing, instead
    // of waiting forever.
    close(fds[1]);
    char first = 0;
    const bool started = read(fds[0], &first, 1) == 1;
    // Set only now because the read of the first byte has to block.
    fcntl(fds[0], F_SETFL, O_NONBLOCK);
    if (reported) reported->clear();
    // Keep the pipe drained while waiting, so a child that reports often never blocks on it.
    const auto until = std::chrono::steady_clock::now() +
                       std::chrono::microseconds(std::uniform_int_distribution<int>(0, maxDelayUs)(rng));
    while (started && std::chrono::steady_clock::now() < until) {
        Drain(fds[0], reported);
        pollfd p{fds[0], POLLIN, 0};
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        // The time left is rounded down to milliseconds, so with 900 microseconds to go poll
        // returns at once and the loop spins up to the deadline.
        poll(&p, 1, static_cast<int>(std::max<int64_t>(0, left.count())));
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // Bytes written before the kill stay in the pipe, so the last reports are still collected
    // here.
    Drain(fds[0], reported);
    close(fds[0]);
    if (!started) return "the child exited before its first commit, status " + std::to_string(status);
    if (!WIFSIGNALED(status)) return "the child was not killed, status " + std::to_string(status);
    return {};
}

}  // namespace testing_support
