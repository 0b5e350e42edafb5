/*
 * Parses a JSON array of rows into a key-to-text map for one language and answers lookups from it.
 * The text comes through the source function, so SetTextSource has to come before the first load;
 * with no source the load ends as for a missing resource.
 */
#include "core/LocalizationManager.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"

LocalizationManager& LocalizationManager::Instance() {
    static LocalizationManager instance;
    return instance;
}

std::string LocalizationManager::ConvertLanguageCode(std::string_view deviceLanguage) {
    // Lowers only the device's letters, so prefixes must be given in lower case: "EN-us" matches
    // "en".
    auto startsWith = [&](std::string_view prefix) {
        if (deviceLanguage.size() < prefix.size()) return false;
        for (size_t i = 0; i < prefix.size(); ++i) {
            char c = deviceLanguage[i];
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            if (c != prefix[i]) return false;
        }
        return true;
    };
    if (startsWith("en")) return "en";
    if (startsWith("ja")) return "ja";
    return "ko";
}

void LocalizationManager::InitLocalizationData(std::string_view langCode) {
    if (isLoad_) return;
    lang_ = std::string(langCode);
    loadError_.clear();
    std::string path(localFilePath);
    std::optional<std::string> text = source_ ? source_(path) : std::nullopt;
    if (!text) {
        engine::LogError("Data Load Fail _ " + path);
        return;
    }
    // The false turns exceptions off; text that does not parse gives a discarded value, tested
    // next.
    nlohmann::json rows = nlohmann::json::parse(*text, nullptr, false);
    if (rows.is_discarded() || !rows.is_array()) {
        loadError_ = "Design data error in " + path + ": not a JSON array of flat objects";
        engine::LogError(loadError_);
        return;
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto& row = rows[i];
        if (!row.is_object()) {
            loadError_ =
                "Design data error in " + path + ", row " + std::to_string(i) + ": not a JSON object";
            engine::LogError(loadError_);
            return;
        }
        auto key = row.find("key");
        if (key == row.end() || !key->is_string() || key->get_ref<const std::string&>().empty()) continue;
        auto value = row.find(lang_);
        std::string textValue = value != row.end() && value->is_string() ? value->get<std::string>() : "";
        local_.insert_or_assign(key->get<std::string>(), std::move(textValue));
    }
    isLoad_ = true;
}

void LocalizationManager::ReloadLocalizationData(std::string_view langCode) {
    // Without this InitLocalizationData would return at once. The map is not emptied, so a key
    // absent from the new data keeps its old text.
    isLoad_ = false;
    InitLocalizationData(langCode);
}

const std::string& LocalizationManager::GetLocal(std::string_view key) const {
    // Static because a reference is returned. A found text is a reference into the map, so a
    // reload can change it under the caller.
    static const std::string kNone = "NONE";
    auto it = local_.find(key);
    return it == local_.end() ? kNone : it->second;
}
