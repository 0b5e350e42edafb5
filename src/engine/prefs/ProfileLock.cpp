#include "engine/prefs/ProfileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/Log.h"

namespace engine {
namespace {

std::string HolderPid(int fd) {
    char buffer[32] = {};
    const ssize_t n = pread(fd, buffer, sizeof buffer - 1, 0);
    std::string pid = n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
    while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
    return pid.empty() ? "unknown" : pid;
}

}  // namespace

std::unique_ptr<ProfileLock> ProfileLock::Acquire(const std::filesystem::path& dataFolder, std::string& error,
                                                  Failure* why) {
    const std::filesystem::path path = dataFolder / kFileName;
    if (why) *why = Failure::Unusable;
    auto fail = [&](const std::string& message) -> std::unique_ptr<ProfileLock> {
        error = message;
        LogError(error);
        return nullptr;
    };
    // flock, not fcntl: fcntl locks belong to the process, so any close of the file in this process (or a
    // second lock attempt from it) would silently drop or re-grant the lock.
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return fail("Cannot create the profile lock " + path.string() + " (" + std::strerror(errno) + ")");
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        if (why && err == EWOULDBLOCK) *why = Failure::HeldByAnotherProcess;
        std::string message =
            err == EWOULDBLOCK ? "Another game process (pid " + HolderPid(fd) +
                                     ") is already using the profile in " + dataFolder.string()
                               : "Cannot lock the profile " + path.string() + " (" + std::strerror(err) + ")";
        close(fd);
        return fail(message);
    }
    const std::string pid = std::to_string(getpid()) + "\n";
    if (ftruncate(fd, 0) != 0 || pwrite(fd, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size())) {
        // The lock holds regardless; only the message of a second process loses the pid.
        LogError("Cannot write the process id into " + path.string() + " (" + std::strerror(errno) + ")");
    }
    if (why) *why = Failure::None;
    return std::unique_ptr<ProfileLock>(new ProfileLock(fd));
}

ProfileLock::~ProfileLock() {
    // Left in place: deleting it would let a process that opened the old file and one that creates a new
    // file both hold "the" lock.
    close(fd_);
}

}  // namespace engine
