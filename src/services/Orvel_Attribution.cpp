/*
 * Runs the attribution SDK on a component that outlives scene changes, and turns what the SDK
 * reports into a map of texts. Init builds the object, sets it as the instance, creates the SDK
 * and only then starts it with the component as listener. Conversion and app-open reports both
 * pass through ParseConversionData and overwrite the same conversionData, while failure reports
 * are only logged.
 */
#include "services/Orvel_Attribution.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "services/ServiceSetup.h"

namespace {

// Never throws on a bad payload: that just gives an empty map.
std::map<std::string, std::string> ParseConversionData(const std::string& data) {
    std::map<std::string, std::string> values;
    nlohmann::json root = nlohmann::json::parse(data, nullptr, false);
    if (root.is_discarded() || !root.is_object()) return values;
    // Strings are stored bare, other values as their JSON text: {"a":"x","b":3,"c":[1]} gives a =
    // x, b = 3 and c = [1].
    for (const auto& [key, value] : root.items())
        values.emplace(key, value.is_string() ? value.get<std::string>() : value.dump());
    return values;
}

}  // namespace

void Orvel_Attribution::Init() {
    if (instance) {
        engine::LogError("Orvel_Attribution.Init: already started");
        return;
    }
    const ServiceSetup& setup = ServiceSetup::Current();
    engine::GameObject* object = engine::GameObject::Create("AttributionManager");
    Orvel_Attribution* attribution = object->AddComponent<Orvel_Attribution>();
    engine::Scene::DontDestroyOnLoad(object);
    instance = attribution;

    // Must be in place before InitSDK receives the listener, because each report handler starts by
    // writing through sdk_.
    attribution->sdk_ = std::make_unique<platform::AttributionSdk>(setup.EventLogFile());
    platform::AttributionSdk& sdk = *attribution->sdk_;
    sdk.SetIsDebug(setup.developmentBuild);
    sdk.InitSDK(setup.settings.attribution.devKey, setup.settings.attribution.appId, attribution);
    sdk.StartSDK();
}

void Orvel_Attribution::LogEvent(const std::string& eventKey) {
    sdk_->SendEvent(eventKey, {});
}

void Orvel_Attribution::onConversionDataSuccess(const std::string& data) {
    sdk_->AFLog("didReceiveConversionData", data);
    // Replaces the whole map, so an unreadable payload empties it instead of leaving the earlier
    // data.
    conversionData = ParseConversionData(data);
    engine::LogInfo("onConversionDataSuccess");
}

void Orvel_Attribution::onConversionDataFail(const std::string& error) {
    sdk_->AFLog("didReceiveConversionDataWithError", error);
    engine::LogInfo("onConversionDataFail");
}

void Orvel_Attribution::onAppOpenAttribution(const std::string& data) {
    sdk_->AFLog("onAppOpenAttribution", data);
    conversionData = ParseConversionData(data);
    engine::LogInfo("onAppOpenAttribution");
}

void Orvel_Attribution::onAppOpenAttributionFailure(const std::string& error) {
    sdk_->AFLog("onAppOpenAttributionFailure", error);
    engine::LogInfo("onAppOpenAttributionFailure");
}

void Orvel_Attribution::OnDestroy() {
    if (instance == this) instance = nullptr;
}
