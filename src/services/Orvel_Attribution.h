#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "platform/AttributionListener.h"
#include "platform/AttributionSdk.h"
#include "services/EventText.h"

// The game's wrapper over the attribution SDK: started first of the outside services, it then receives the
// analytics events Orvel_Log forwards. Lives on a persistent object for the whole process.
class Orvel_Attribution : public engine::Component, public platform::AttributionListener {
  public:
    // Creates the persistent object and starts the SDK (debug logging only in development builds) with the
    // developer key and app id of the settings (ServiceSetup::Current()). Once per process.
    static void Init();
    static Orvel_Attribution* Instance() { return instance; }

    void LogEvent(const std::string& eventKey);
    template <class T>
    void LogEvent(const std::string& eventKey, const std::pair<std::string, T>& pair) {
        sdk_->SendEvent(eventKey, EventText::Params(pair));
    }
    template <class T>
    void LogEvent(const std::string& eventKey, const std::vector<std::pair<std::string, T>>& list) {
        sdk_->SendEvent(eventKey, EventText::Params(list));
    }

    // The SDK's reports: written to its own log; a payload that is not JSON is tolerated.
    void onConversionDataSuccess(const std::string& data) override;
    void onConversionDataFail(const std::string& error) override;
    void onAppOpenAttribution(const std::string& data) override;
    void onAppOpenAttributionFailure(const std::string& error) override;

    platform::AttributionSdk& Sdk() { return *sdk_; }

    // The last conversion or app-open data, as texts; nothing in the game reads it.
    std::map<std::string, std::string> conversionData;

    void OnDestroy() override;

  private:
    static inline Orvel_Attribution* instance = nullptr;
    std::unique_ptr<platform::AttributionSdk> sdk_;
};
