/*
 * Turns the services' JSON text into a ServiceSettings whose members start at their defaults and
 * are overwritten one key at a time. Both loaders fetch the text, go through ParseOrDefaults and
 * end in Parse, which hands each section to the Read overloads. Nothing here throws on malformed
 * JSON: a problem is logged and costs only the value, section or file it concerns.
 */
#include "services/ServiceSettings.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "engine/Log.h"
#include "engine/resources/Resources.h"

namespace {

using nlohmann::json;

void Bad(std::string_view path, std::string_view expected) {
    engine::LogError("Service settings: \"" + std::string(path) + "\" is not " + std::string(expected) +
                     "; the default stays");
}

// An absent key returns silently, because every setting is optional; only a present value of the
// wrong type is logged. In both cases out keeps what it held.
void Read(const json& section, std::string_view sectionName, const char* key, std::string& out) {
    auto it = section.find(key);
    if (it == section.end()) return;
    if (it->is_string())
        out = it->get<std::string>();
    else
        Bad(std::string(sectionName) + "." + key, "a text");
}

// With allowNegative false, -2 for "startup_timeout_seconds" is logged as
// "backend.startup_timeout_seconds" and the default of 10 stays.
template <class Number>
void Read(const json& section, std::string_view sectionName, const char* key, Number& out,
          bool allowNegative) {
    auto it = section.find(key);
    if (it == section.end()) return;
    if (it->is_number() && (allowNegative || it->get<double>() >= 0))
        out = it->get<Number>();
    else
        Bad(std::string(sectionName) + "." + key, allowNegative ? "a number" : "a number of at least 0");
}

// The returned pointer points into root, so it is valid only while root lives. Null means the
// section is absent or, after a log, not an object.
const json* Section(const json& root, const char* name) {
    auto it = root.find(name);
    if (it == root.end()) return nullptr;
    if (it->is_object()) return &*it;
    Bad(name, "an object");
    return nullptr;
}

}  // namespace

ServiceSettings ServiceSettings::Parse(std::string_view text) {
    ServiceSettings s;
    // The false turns exceptions off: malformed text yields a discarded value, which the next test
    // catches together with a valid non-object such as an array.
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        engine::LogError("Service settings are not a JSON object; every service takes its defaults");
        return s;
    }
    if (const json* b = Section(root, "backend")) {
        // Read alone would accept 1.5 and cut it to 1, so fractions are refused first. A missing
        // key takes the else branch, where Read returns quietly.
        if (auto it = b->find("dependency_status"); it != b->end() && !it->is_number_integer())
            Bad("backend.dependency_status", "a whole number");
        else
            Read(*b, "backend", "dependency_status", s.backend.dependencyStatus, true);
        Read(*b, "backend", "remote_config_file", s.backend.remoteConfigFile);
        Read(*b, "backend", "startup_timeout_seconds", s.backend.startupTimeoutSeconds, false);
    }
    if (const json* a = Section(root, "ads")) {
        // A value that is not a string equals neither word, so it is reported like an unknown
        // mode.
        if (auto it = a->find("mode"); it != a->end()) {
            if (*it == "off")
                s.ads.mode = AdsMode::Off;
            else if (*it == "simulated")
                s.ads.mode = AdsMode::Simulated;
            else
                Bad("ads.mode", "\"off\" or \"simulated\"");
        }
        Read(*a, "ads", "sdk_key", s.ads.sdkKey);
        Read(*a, "ads", "ad_unit_interstitial", s.ads.adUnitId_Interstitial);
        Read(*a, "ads", "ad_unit_rewarded", s.ads.adUnitId_Reward);
        Read(*a, "ads", "ad_unit_banner", s.ads.adUnitId_Banner);
        Read(*a, "ads", "simulated_rewarded_seconds", s.ads.rewardedSeconds, false);
        Read(*a, "ads", "simulated_interstitial_seconds", s.ads.interstitialSeconds, false);
    }
    if (const json* t = Section(root, "attribution")) {
        Read(*t, "attribution", "dev_key", s.attribution.devKey);
        Read(*t, "attribution", "app_id", s.attribution.appId);
    }
    if (const json* n = Section(root, "analytics")) Read(*n, "analytics", "log_file", s.analytics.logFile);
    if (const json* c = Section(root, "cloud")) {
        Read(*c, "cloud", "server_address", s.cloud.serverAddress);
        Read(*c, "cloud", "document_file", s.cloud.documentFile);
        Read(*c, "cloud", "editor_user_id", s.cloud.editorUserId);
        // Stricter than Read, which would let 0 through: the deadline must be above 0.
        if (auto it = c->find("deadline_seconds");
            it != c->end() && !(it->is_number() && it->get<double>() > 0))
            Bad("cloud.deadline_seconds", "a number above 0");
        else
            Read(*c, "cloud", "deadline_seconds", s.cloud.deadlineSeconds, false);
        // 0 and 2048.5 are both refused here, leaving the default of 1048576 bytes.
        if (auto it = c->find("max_document_bytes");
            it != c->end() && !(it->is_number_integer() && it->get<int64_t>() > 0))
            Bad("cloud.max_document_bytes", "a whole number above 0");
        else
            Read(*c, "cloud", "max_document_bytes", s.cloud.maxDocumentBytes, false);
    }
    return s;
}

namespace {

constexpr const char* kShipped = "Config/Services";

// An empty optional means the text could not be read. An empty text is different: it reaches Parse
// and is logged there as not being a JSON object.
ServiceSettings ParseOrDefaults(const std::optional<std::string>& text, const std::filesystem::path& file) {
    if (!text) {
        engine::LogError("Service settings " + file.string() +
                         " cannot be read; every service takes its defaults");
        return {};
    }
    return ServiceSettings::Parse(*text);
}

}  // namespace

ServiceSettings ServiceSettings::LoadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::optional<std::string> text;
    // A file that does not open leaves text unset, which ParseOrDefaults turns into the defaults.
    if (in) {
        std::ostringstream all;
        all << in.rdbuf();
        text = std::move(all).str();
    }
    return ParseOrDefaults(text, file);
}

ServiceSettings ServiceSettings::LoadShipped() {
    return ParseOrDefaults(engine::Resources::LoadText(kShipped), ShippedFile());
}

std::filesystem::path ServiceSettings::ShippedFile() {
    return engine::Resources::FilePath(kShipped, ".json");
}
