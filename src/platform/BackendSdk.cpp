/*
 * Runs the dependency check and the remote configuration fetch on worker threads that share one
 * path: RunWorker starts the thread, WaitWhileHeld parks it while its step is held, then the body
 * calls the caller's callback. A completed fetch fills only fetched_; the getters read active_,
 * which changes when ActivateFetched copies the one to the other. Callbacks run without mutex_
 * held, so they may activate and read values themselves.
 */
#include "platform/BackendSdk.h"

#include <charconv>

#include "engine/Log.h"

namespace platform {

// events_ takes its path from options_, not from the moved-from parameter, so options_ must stay
// declared before it.
BackendSdk::BackendSdk(Options options) : options_(std::move(options)), events_(options_.eventLogFile) {}

BackendSdk::~BackendSdk() {
    // Releasing comes first: a worker parked on a held step would otherwise never end, and the
    // join would block forever.
    ReleaseAll();
    WaitForWorkers();
}

void BackendSdk::CheckAndFixDependencies(std::function<void(int)> done) {
    int status = options_.dependencyStatus;
    RunWorker(Step::DependencyCheck, [done = std::move(done), status] { done(status); });
}

void BackendSdk::Fetch(std::function<void(FetchStatus)> done) {
    RunWorker(Step::Fetch, [this, done = std::move(done)] {
        RemoteConfigFile::Content content = RemoteConfigFile::Read(options_.remoteConfigFile);
        FetchStatus status = FetchStatus::Completed;
        if (!content.ok) {
            engine::LogError("Remote configuration fetch failed: " + content.error);
            status = FetchStatus::Faulted;
        }
        // A forced outcome wins over the file's; anything but Completed leaves the previously
        // fetched values in place.
        if (options_.fetchOutcome) status = *options_.fetchOutcome;
        if (status == FetchStatus::Completed) {
            std::lock_guard lock(mutex_);
            fetched_ = std::move(content.values);
        }
        done(status);
    });
}

void BackendSdk::ActivateFetched() {
    std::lock_guard lock(mutex_);
    active_ = fetched_;
}

std::vector<std::string> BackendSdk::GetKeysByPrefix(std::string_view prefix) const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> keys;
    for (const auto& [key, value] : active_)
        if (key.starts_with(prefix)) keys.push_back(key);
    return keys;
}

std::string BackendSdk::GetString(std::string_view key) const {
    std::lock_guard lock(mutex_);
    auto it = active_.find(key);
    return it == active_.end() ? std::string() : it->second;
}

double BackendSdk::GetDouble(std::string_view key) const {
    std::string text = GetString(key);
    if (text.empty()) return 0.0;
    double value = 0.0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must parse: "12abc" stops at the 'a', so the result is 0, not 12.
    if (ec != std::errc() || end != text.data() + text.size()) {
        engine::LogError("Remote configuration: \"" + std::string(key) + "\" is not a number (\"" + text +
                         "\")");
        return 0.0;
    }
    return value;
}

void BackendSdk::LogEvent(std::string_view name, const EventParams& params) const {
    events_.Append("backend", name, params);
}

void BackendSdk::Hold(Step step) {
    std::lock_guard lock(mutex_);
    held_.insert(step);
}

void BackendSdk::Release(Step step) {
    {
        std::lock_guard lock(mutex_);
        held_.erase(step);
    }
    releasedCv_.notify_all();
}

void BackendSdk::ReleaseAll() {
    {
        std::lock_guard lock(mutex_);
        // Stays set, so a later Hold no longer stops any worker.
        releaseAll_ = true;
        held_.clear();
    }
    releasedCv_.notify_all();
}

void BackendSdk::WaitForWorkers() {
    for (;;) {
        std::thread worker;
        {
            std::lock_guard lock(mutex_);
            if (workers_.empty()) return;
            worker = std::move(workers_.back());
            workers_.pop_back();
        }
        // Joined without the lock, since a running worker needs mutex_ itself and may add another
        // worker, which the next turn picks up.
        worker.join();
    }
}

void BackendSdk::RunWorker(Step step, std::function<void()> body) {
    std::lock_guard lock(mutex_);
    workers_.emplace_back([this, step, body = std::move(body)] {
        WaitWhileHeld(step);
        body();
    });
}

void BackendSdk::WaitWhileHeld(Step step) {
    std::unique_lock lock(mutex_);
    releasedCv_.wait(lock, [&] { return releaseAll_ || !held_.contains(step); });
}

}  // namespace platform
