#pragma once

#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/EventLog.h"
#include "platform/RemoteConfigFile.h"

namespace platform {

// The backend's default application, handed out once the dependency check found the backend usable.
struct BackendApp {
    std::string name = "[DEFAULT]";
};

// Local stand-in for the mobile backend SDK: dependency check, remote configuration and analytics.
// The check and the fetch end on worker threads, as the real SDK's continuations do; the remote values come
// from a local JSON file (see RemoteConfigFile). The active values may be read from any thread.
class BackendSdk {
  public:
    enum class FetchStatus { Completed, Cancelled, Faulted };
    enum class Step { DependencyCheck, Fetch };

    struct Options {
        int dependencyStatus = 0;  // what the check reports; 0 = available
        std::filesystem::path remoteConfigFile;
        std::optional<FetchStatus> fetchOutcome;  // forces how the fetch ends
        std::filesystem::path eventLogFile;       // analytics events; empty = not recorded
    };

    explicit BackendSdk(Options options);
    // Releases held steps and waits for every worker.
    ~BackendSdk();
    BackendSdk(const BackendSdk&) = delete;
    BackendSdk& operator=(const BackendSdk&) = delete;

    // Checks the device's dependencies on a worker and calls `done` there with the status (0 = available).
    void CheckAndFixDependencies(std::function<void(int status)> done);
    const BackendApp* DefaultApp() const { return &app_; }

    // Fetches the remote configuration on a worker and calls `done` there.
    void Fetch(std::function<void(FetchStatus)> done);
    // Makes the fetched values the active ones (at once in this stand-in).
    void ActivateFetched();
    std::vector<std::string> GetKeysByPrefix(std::string_view prefix) const;
    // Typed reads of an active value: a missing key reads "" and 0, and so does a text that is not a number
    // (with a log).
    std::string GetString(std::string_view key) const;
    double GetDouble(std::string_view key) const;

    // Records an analytics event (main thread).
    void LogEvent(std::string_view name, const EventParams& params) const;

    // Test controls: a held step's worker does not report until the step is released.
    void Hold(Step step);
    void Release(Step step);
    void ReleaseAll();
    // Blocks until every worker has ended, workers started by workers included.
    void WaitForWorkers();

  private:
    void RunWorker(Step step, std::function<void()> body);
    void WaitWhileHeld(Step step);

    Options options_;
    BackendApp app_;
    EventLog events_;

    mutable std::mutex mutex_;  // guards everything below
    std::condition_variable releasedCv_;
    std::set<Step> held_;
    bool releaseAll_ = false;
    std::vector<std::thread> workers_;
    RemoteConfigFile::Values fetched_;
    RemoteConfigFile::Values active_;
};

}  // namespace platform
