#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/TableBase.h"
#include "platform/BackendSdk.h"
#include "services/EventText.h"
#include "services/Result.h"

// The game's wrapper over the mobile backend: start-up (dependency check, then the remote-configuration
// fetch, both ending on backend worker threads), the remote-configuration look-ups the design tables use,
// and analytics events. Static only.
//
// Threads: the workers write the backend handle and the remote key list and raise the readiness flag last,
// with release order; the main thread reads the list only after it has seen the flag (acquire). The
// start-up's wait gives up after the configured time-out: from then on the start-up counts as finished
// with no remote values, and whatever the workers report later is dropped.
class Orvel_Backend {
  public:
    // Starts the dependency check and returns at once. Once per process, after the attribution and ad
    // wrappers. Reads ServiceSetup::Current().
    static void Init();
    // Init with a given backend (tests steer it before handing it over).
    static void InitWith(std::unique_ptr<platform::BackendSdk> sdk);

    // The backend's dependencies were found available. May be asked at any time.
    static bool IsBackendInit();
    // Start-up is over: the fetch ended, the dependencies were missing, or the wait timed out (this poll
    // is what gives up, once the time-out has passed on the engine's unscaled clock). Main thread, once per
    // frame.
    static bool IsInitFinish();

    // Look-ups of the remote configuration; false, 0 and "" until start-up is over, and after a time-out.
    // Exact, case-sensitive keys.
    static bool IsRemoteConfig(std::string_view key);
    static double getRemoteValue(std::string_view key);
    static std::string getRemoteValueStr(std::string_view key);
    // Every remote key with its text, for TableManager::SetRemoteValues before the design data loads.
    static RemoteValues GetRemoteValues();

    // Analytics events, recorded only while the backend is available.
    static void LogEvent(const std::string& name);
    template <class T>
    static void LogEvent(const std::string& name, const std::pair<std::string, T>& pair) {
        Send(name, EventText::Params(pair));
    }
    template <class T>
    static void LogEvent(const std::string& name, const std::vector<std::pair<std::string, T>>& list) {
        Send(name, EventText::Params(list));
    }

    // Cloud save of the player's document (collection "SAVE_DATA", id Orvel_SignIn::UserId): the whole
    // document is replaced. Each request is answered exactly once, on the main thread, within the cloud
    // deadline, through its own callback (a second request does not take over the first one's).
    static void SaveData(std::string saveData, std::function<void(Result)> cb);
    // Answers Success with the document's "Data", or Failed with "" (no document, no data, error, time-out).
    static void LoadData(std::function<void(Result, std::string)> cb);

    // Waits for the backend's workers and returns to the state before Init (process exit, tests).
    static void Shutdown();
    // The backend being used (tests).
    static platform::BackendSdk* Sdk();

  private:
    // Continuations on backend worker threads.
    static void OnDependenciesChecked(platform::BackendSdk& sdk, int status);
    static void FetchRemote(platform::BackendSdk& sdk);
    static void Send(const std::string& name, const platform::EventParams& params);
    // Stops the cloud requests and the sign-in (part of Shutdown).
    static void ShutdownCloud();
};
