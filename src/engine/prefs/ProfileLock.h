#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

// One game process per profile: an exclusive lock on <data folder>/prefs.lock, held while this object lives.
// The system drops the lock when the process dies, however it dies, so a crash never leaves the profile
// locked. The file holds the holder's process id, for the message a second process shows.
class ProfileLock {
  public:
    static constexpr const char* kFileName = "prefs.lock";

    enum class Failure {
        None,
        HeldByAnotherProcess,
        Unusable,  // the lock file cannot be created, opened or locked: the folder is at fault
    };

    // Takes the lock. On failure (another live process holds it, or the file cannot be created) returns
    // nullptr and sets `error` to a message fit to show before exiting, and `why` (when given) to which of
    // the two it was; the message is logged too.
    static std::unique_ptr<ProfileLock> Acquire(const std::filesystem::path& dataFolder, std::string& error,
                                                Failure* why = nullptr);

    ~ProfileLock();
    ProfileLock(const ProfileLock&) = delete;
    ProfileLock& operator=(const ProfileLock&) = delete;

  private:
    explicit ProfileLock(int fd) : fd_(fd) {}

    int fd_;
};

}  // namespace engine
