/*
 * Finds a page's address in a JSON asset, keyed first by page and then by language, and passes it
 * to the system when it is not empty.
 */
#include "popups/PolicyPages.h"

#include <nlohmann/json.hpp>

#include "core/LocalizationManager.h"
#include "engine/Log.h"
#include "engine/core/Shell.h"
#include "engine/resources/Resources.h"

std::string PolicyPages::Address(Page page) {
    const char* name = page == Page::Terms ? "terms" : "privacy";
    const std::string lang = LocalizationManager::Instance().GetLanguage() == "ko" ? "ko" : "en";
    const auto text = engine::Resources::LoadText("Config/PolicyPages");
    if (text) {
        // With exceptions turned off, malformed JSON yields a discarded value that is_object()
        // rejects, so it ends in the same logged "" as a lacking entry.
        const nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
        if (doc.is_object() && doc.contains(name) && doc[name].is_object() && doc[name].contains(lang) &&
            doc[name][lang].is_string())
            return doc[name][lang].get<std::string>();
    }
    engine::LogError(std::string("Config/PolicyPages has no address for ") + name + " in " + lang);
    return "";
}

bool PolicyPages::Open(Page page) {
    const std::string url = Address(page);
    return !url.empty() && engine::Shell::Get().OpenURL(url);
}
