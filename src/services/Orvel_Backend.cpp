/*
 * Brings the mobile backend up in the background and serves its remote values and event logging
 * from one process-wide state. Init hands over to worker callbacks: the dependency check publishes
 * the app handle, the fetch collects the key list, and Publish closes the start-up by raising
 * isInitFinish. The main thread polls IsInitFinish, which may abandon the wait instead. Event
 * sending depends only on the app handle, the look-ups only on the flag, so events can flow while
 * remote values are absent.
 */
#include "services/Orvel_Backend.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <optional>

#include "engine/Log.h"
#include "engine/core/Time.h"
#include "services/MainThreadQueue.h"
#include "services/ServiceSetup.h"

namespace {

// Start-up runs from Checking to Finished on the workers, unless the main thread abandons it first. The
// two meet in one compare-and-swap, so exactly one side decides what the start-up ended with.
enum class Phase { NotStarted, Checking, Publishing, Finished, Abandoned };

// Two independent signals live here: app says the dependencies are available, isInitFinish says
// remoteKeys may be read. A failed dependency check raises the second without the first; a
// time-out raises neither and sets gaveUp.
struct BackendState {
    std::atomic<const platform::BackendApp*> app{nullptr};
    std::atomic<Phase> phase{Phase::NotStarted};
    std::atomic<bool> isInitFinish{false};
    // Written only by the worker that won the publish, before the flag; read only after the flag.
    std::vector<std::string> remoteKeys;
    // Main thread only.
    double startedAt = 0;
    double timeout = 0;
    bool gaveUp = false;
    // Last, so that at exit its workers are joined while the rest is still alive.
    std::unique_ptr<platform::BackendSdk> sdk;
};

// Shortest exact text, without the padding zeros of std::to_string: 10.0 gives "10" and 2.5 gives
// "2.5".
std::string Seconds(double seconds) {
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof text, seconds);
    return ec == std::errc() ? std::string(text, end) : std::string("?");
}

BackendState& State() {
    static BackendState state;
    return state;
}

// The last step of start-up on a worker. Without new keys the list stays as it was.
void Publish(std::optional<std::vector<std::string>> keys) {
    BackendState& s = State();
    Phase expected = Phase::Checking;
    if (!s.phase.compare_exchange_strong(expected, Phase::Publishing, std::memory_order_acq_rel)) {
        engine::LogInfo("Backend start-up ended after the wait gave up; its result is ignored");
        return;
    }
    if (keys) {
        s.remoteKeys.clear();
        s.remoteKeys = std::move(*keys);
    }
    // Relaxed is enough, since the release store of the flag below is what makes remoteKeys
    // visible to a reader.
    s.phase.store(Phase::Finished, std::memory_order_relaxed);
    s.isInitFinish.store(true, std::memory_order_release);
}

}  // namespace

void Orvel_Backend::Init() {
    const ServiceSetup& setup = ServiceSetup::Current();
    platform::BackendSdk::Options options;
    options.dependencyStatus = setup.settings.backend.dependencyStatus;
    options.remoteConfigFile = setup.RemoteConfigFile();
    options.eventLogFile = setup.EventLogFile();
    InitWith(std::make_unique<platform::BackendSdk>(std::move(options)));
}

void Orvel_Backend::InitWith(std::unique_ptr<platform::BackendSdk> sdk) {
    BackendState& s = State();
    // A null backend is refused with the same message as a second start. Only Shutdown brings the
    // phase back to NotStarted.
    if (s.phase.load() != Phase::NotStarted || !sdk) {
        engine::LogError("Orvel_Backend.Init: already started");
        return;
    }
    MainThreadQueue::Instance();  // joins the frame loop from the main thread, before any worker runs
    s.sdk = std::move(sdk);
    s.timeout = ServiceSetup::Current().settings.backend.startupTimeoutSeconds;
    s.startedAt = engine::Time::unscaledTime();
    s.gaveUp = false;
    // Set before the check is started: Publish accepts a result only from Checking, so a callback
    // that ran while the phase was still NotStarted would have its result dropped.
    s.phase.store(Phase::Checking);
    platform::BackendSdk& backend = *s.sdk;
    backend.CheckAndFixDependencies([&backend](int status) { OnDependenciesChecked(backend, status); });
}

void Orvel_Backend::OnDependenciesChecked(platform::BackendSdk& sdk, int status) {
    if (status != 0) {
        engine::LogError("Backend dependencies not available: status " + std::to_string(status));
        Publish(std::nullopt);
        return;
    }
    // Stored before the fetch and without looking at the phase, so events are sent even when the
    // fetch fails or the wait has already given up.
    State().app.store(sdk.DefaultApp(), std::memory_order_release);
    engine::LogInfo("Backend started");
    FetchRemote(sdk);
}

void Orvel_Backend::FetchRemote(platform::BackendSdk& sdk) {
    sdk.Fetch([&sdk](platform::BackendSdk::FetchStatus status) {
        if (status != platform::BackendSdk::FetchStatus::Completed) {
            Publish(std::nullopt);
            return;
        }
        sdk.ActivateFetched();
        Publish(sdk.GetKeysByPrefix(""));
    });
}

// Acquire pairs with the release store in OnDependenciesChecked.
bool Orvel_Backend::IsBackendInit() {
    return State().app.load(std::memory_order_acquire) != nullptr;
}

bool Orvel_Backend::IsInitFinish() {
    BackendState& s = State();
    // After giving up, the answer stays true through gaveUp while isInitFinish stays false; that
    // is why the look-ups keep returning their defaults.
    if (s.isInitFinish.load(std::memory_order_acquire) || s.gaveUp) return true;
    // A time-out of 0 or less turns giving up off: the wait then lasts until a worker publishes.
    if (s.phase.load(std::memory_order_relaxed) == Phase::NotStarted || s.timeout <= 0) return false;
    // With startedAt 3 and a time-out of 10, a poll at 12.9 still waits (9.9 < 10) and the first
    // poll at 13 or later goes on to give up.
    if (engine::Time::unscaledTime() - s.startedAt < s.timeout) return false;
    Phase expected = Phase::Checking;
    if (!s.phase.compare_exchange_strong(expected, Phase::Abandoned, std::memory_order_acq_rel))
        return false;  // a worker is publishing right now: the flag follows
    s.gaveUp = true;
    engine::LogError("Backend start-up did not finish within " + Seconds(s.timeout) +
                     " s; going on without remote configuration");
    return true;
}

bool Orvel_Backend::IsRemoteConfig(std::string_view key) {
    BackendState& s = State();
    if (!s.isInitFinish.load(std::memory_order_acquire)) return false;
    return std::find(s.remoteKeys.begin(), s.remoteKeys.end(), key) != s.remoteKeys.end();
}

double Orvel_Backend::getRemoteValue(std::string_view key) {
    // The key check also guards the pointer: the flag is raised only after sdk has been set, and
    // Shutdown lowers it before releasing sdk. An unknown key gives 0.0, the same as a remote
    // value of zero.
    return IsRemoteConfig(key) ? State().sdk->GetDouble(key) : 0.0;
}

std::string Orvel_Backend::getRemoteValueStr(std::string_view key) {
    return IsRemoteConfig(key) ? State().sdk->GetString(key) : std::string();
}

RemoteValues Orvel_Backend::GetRemoteValues() {
    RemoteValues values;
    BackendState& s = State();
    if (!s.isInitFinish.load(std::memory_order_acquire)) return values;
    for (const std::string& key : s.remoteKeys) values.emplace(key, s.sdk->GetString(key));
    return values;
}

void Orvel_Backend::LogEvent(const std::string& name) {
    Send(name, {});
}

void Orvel_Backend::Send(const std::string& name, const platform::EventParams& params) {
    // InitWith stores sdk before any worker can set app, so a non-null app means sdk can be used.
    // Events sent earlier are dropped, not queued.
    if (IsBackendInit()) State().sdk->LogEvent(name, params);
}

void Orvel_Backend::Shutdown() {
    ShutdownCloud();
    BackendState& s = State();
    if (s.sdk) {
        s.sdk->ReleaseAll();
        // The workers must be done before the fields below are reset, or a late continuation could
        // write app or the key list into the cleared state. The backend itself goes last, because
        // the callbacks hold references to it.
        s.sdk->WaitForWorkers();
    }
    s.app.store(nullptr);
    s.isInitFinish.store(false);
    s.remoteKeys.clear();
    s.phase.store(Phase::NotStarted);
    s.gaveUp = false;
    s.sdk.reset();
}

platform::BackendSdk* Orvel_Backend::Sdk() {
    return State().sdk.get();
}
