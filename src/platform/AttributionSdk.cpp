/*
 * Keeps the keys and listener given at initialisation, passes events on to the event log, and
 * sends debug text to the engine's log.
 */
#include "platform/AttributionSdk.h"

#include "engine/Log.h"

namespace platform {

void AttributionSdk::InitSDK(std::string devKey, std::string appId, AttributionListener* listener) {
    devKey_ = std::move(devKey);
    appId_ = std::move(appId);
    // A borrowed pointer; nothing here deletes it.
    listener_ = listener;
}

void AttributionSdk::SendEvent(std::string_view name, const EventParams& values) const {
    events_.Append("attribution", name, values);
}

void AttributionSdk::AFLog(std::string_view tag, std::string_view text) const {
    if (debug_) engine::LogInfo("[attribution] " + std::string(tag) + ": " + std::string(text));
}

}  // namespace platform
