/*
 * Checks that one holder at a time can lock a profile folder, across processes and within one. A
 * forked child acts as the other process, and refusals are checked through the null result and,
 * where it matters, the error text.
 */
#include "engine/prefs/ProfileLock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/prefs/ChildProcess.h"
#include "engine/prefs/TempFolder.h"

namespace {

using engine::ProfileLock;
using prefs_test::ChildProcess;

TEST(ProfileLock, SecondProcessIsRefusedUntilTheHolderDies) {
    prefs_test::TempFolder folder;
    ChildProcess holder([&](int signalFd) {
        std::string error;
        auto lock = ProfileLock::Acquire(folder.Path(), error);
        if (!lock) _exit(3);
        if (write(signalFd, "x", 1) != 1) _exit(4);
        // Keeps the lock object alive until the signal arrives, so its destructor never runs.
        pause();
    });
    // Without this wait the parent could try first and take the lock itself.
    ASSERT_TRUE(holder.WaitForSignal());

    std::string error;
    EXPECT_EQ(ProfileLock::Acquire(folder.Path(), error), nullptr);
    EXPECT_NE(error.find("Another game process (pid " + std::to_string(holder.Pid()) + ")"),
              std::string::npos)
        << error;
    EXPECT_NE(error.find(folder.Path().string()), std::string::npos) << error;

    // A killed holder runs no clean-up: the system must drop the lock.
    holder.Kill();
    // Waiting for the child makes sure it has really ended before the next attempt.
    holder.Wait();
    EXPECT_NE(ProfileLock::Acquire(folder.Path(), error), nullptr) << error;
}

TEST(ProfileLock, HeldUntilDestroyedEvenAgainstTheSameProcess) {
    prefs_test::TempFolder folder;
    std::string error;
    auto lock = ProfileLock::Acquire(folder.Path(), error);
    ASSERT_NE(lock, nullptr) << error;
    EXPECT_EQ(ProfileLock::Acquire(folder.Path(), error), nullptr);
    // The child reports "acquired" if it gets the lock, so an empty result means it was refused.
    const std::string other = ChildProcess::Run([&] {
        std::string childError;
        return ProfileLock::Acquire(folder.Path(), childError) ? std::string("acquired") : std::string();
    });
    EXPECT_EQ(other, "");
    lock.reset();
    EXPECT_NE(ProfileLock::Acquire(folder.Path(), error), nullptr) << error;
}

TEST(ProfileLock, UnusableFolderGivesAMessage) {
    prefs_test::TempFolder folder;
    std::string error;
    EXPECT_EQ(ProfileLock::Acquire(folder / "missing", error), nullptr);
    EXPECT_NE(error.find("prefs.lock"), std::string::npos) << error;
}

}  // namespace
