#pragma once

#include <cstdlib>
#include <functional>
#include <random>
#include <string>

namespace testing_support {

// Crash tests: forks a child that runs `body` with the write end of a pipe, waits until the child writes
// its first byte (its first commit is done), lets it run for a random time up to `maxDelayUs`, then kills
// it with SIGKILL. Bytes the child writes after the first are returned in `reported`. Empty on success,
// else what went wrong (the child exited early, or was not killed).
std::string KillAtRandom(const std::function<void(int writeFd)>& body, std::mt19937& rng, int maxDelayUs,
                         std::string* reported = nullptr);

// How many kills each crash case makes: PEG_CRASH_KILLS, else `byDefault`.
inline int CrashKills(int byDefault) {
    const char* env = std::getenv("PEG_CRASH_KILLS");
    return env ? std::atoi(env) : byDefault;
}

}  // namespace testing_support
