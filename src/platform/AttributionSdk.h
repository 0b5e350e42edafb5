#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/EventLog.h"

namespace platform {

class AttributionListener;

// Local stand-in for the mobile attribution SDK: events are recorded in the local event log under the
// channel "attribution". There is no attribution server, so the listener is only called by whoever drives
// the stand-in. Main thread only.
class AttributionSdk {
  public:
    explicit AttributionSdk(std::filesystem::path eventLogFile) : events_(std::move(eventLogFile)) {}

    void SetIsDebug(bool debug) { debug_ = debug; }
    bool IsDebug() const { return debug_; }
    void InitSDK(std::string devKey, std::string appId, AttributionListener* listener);
    void StartSDK() { started_ = true; }
    bool IsStarted() const { return started_; }
    AttributionListener* listener() const { return listener_; }

    void SendEvent(std::string_view name, const EventParams& values) const;
    // The SDK's own log: written to the engine's log only while debug logging is on.
    void AFLog(std::string_view tag, std::string_view text) const;

  private:
    EventLog events_;
    bool debug_ = false;
    bool started_ = false;
    std::string devKey_;
    std::string appId_;
    AttributionListener* listener_ = nullptr;
};

}  // namespace platform
