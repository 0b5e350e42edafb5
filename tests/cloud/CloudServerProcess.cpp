/*
 * Forks and execs the cloud server, learns its port from the first line it prints, and later
 * signals and reaps it. The child's stdout is a pipe read by the constructor, while its stderr is
 * appended to a log file that Log() rereads from the start on each call. A failed start leaves
 * port_ without a positive value and the reason in error_.
 */
#include "CloudServerProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

std::filesystem::path ServerBinary() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "cloud_server";
}

// Each run logs to a file of its own, so a wait never sees what an earlier run said.
int NextRun() {
    static int run = 0;
    return ++run;
}

}  // namespace

CloudServerProcess::CloudServerProcess(const std::filesystem::path& db, const std::vector<std::string>& args)
    : logFile_(db.string() + "." + std::to_string(NextRun()) + ".log") {
    int out[2];
    if (::pipe(out) != 0) {
        error_ = "pipe";
        return;
    }
    std::vector<std::string> argv{ServerBinary().string(), "--db", db.string()};
    argv.insert(argv.end(), args.begin(), args.end());
    // Holds pointers into the strings of argv, so argv must not change once this is filled.
    std::vector<char*> raw;
    for (std::string& a : argv) raw.push_back(a.data());
    raw.push_back(nullptr);
    pid_ = ::fork();
    if (pid_ == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        const int err = ::open(logFile_.c_str(), O_CREAT | O_WRONLY | O_APPEND, 0600);
        if (err >= 0) ::dup2(err, STDERR_FILENO);
        ::close(out[0]);
        ::execv(raw[0], raw.data());
        ::_exit(127);
    }
    ::close(out[1]);
    if (pid_ < 0) {
        ::close(out[0]);
        error_ = "fork";
        return;
    }
    // Reads the first line, giving up when the server exits or says nothing for a long while.
    std::string line;
    char c = 0;
    // The parent's write end is already closed, so a server that exits ends the loop by end of
    // file. The 20000 ms limit applies to each byte, not to the whole line.
    for (;;) {
        pollfd p{out[0], POLLIN, 0};
        if (::poll(&p, 1, 20000) <= 0 || ::read(out[0], &c, 1) != 1 || c == '\n') break;
        line.push_back(c);
    }
    ::close(out[0]);
    const std::string prefix = "listening 127.0.0.1:";
    if (line.rfind(prefix, 0) == 0) port_ = std::atoi(line.c_str() + prefix.size());
    if (port_ <= 0) error_ = "no port line (got \"" + line + "\"): " + Log();
}

CloudServerProcess::~CloudServerProcess() {
    if (pid_ > 0) StopWith(SIGTERM);
}

int CloudServerProcess::StopWith(int signal) {
    if (pid_ <= 0) return -1;
    ::kill(pid_, signal);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    // Forgotten once reaped, so a second stop, or the destructor, cannot signal a process id that
    // the system has reused.
    pid_ = -1;
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
}

std::string CloudServerProcess::Log() const {
    std::ifstream in(logFile_);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool CloudServerProcess::WaitForLog(const std::string& text) const {
    // 2000 tries with 5 ms between them make at least 10 seconds.
    for (int i = 0; i < 2000; ++i) {
        if (Log().find(text) != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}
