/*
 * Reads configuration overrides from a JSON file into a map of texts. Read deals with the file and
 * hands its text to Parse, which checks the JSON and converts the values. Both report bad input
 * through `ok` and `error` in the returned Content, not by throwing a parse exception.
 */
#include "platform/RemoteConfigFile.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "engine/Log.h"

namespace platform {

RemoteConfigFile::Content RemoteConfigFile::Parse(std::string_view text) {
    Content content;
    // Empty text is not valid JSON either, so an empty file is a fault although a missing one is
    // not.
    nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        content.error = "remote configuration is not JSON";
        return content;
    }
    if (!root.is_object()) {
        content.error = "remote configuration is not a JSON object";
        return content;
    }
    for (const auto& [key, value] : root.items()) {
        // Strings are taken directly because dump() would add quotes: "5" and 5 both become the
        // text 5, and true becomes the text true.
        if (value.is_string()) {
            content.values.emplace(key, value.get<std::string>());
        } else if (value.is_number() || value.is_boolean()) {
            content.values.emplace(key, value.dump());
        } else {
            // Nested objects, arrays and null end here; the other members are still used and `ok`
            // still becomes true.
            engine::LogError("Remote configuration: \"" + key +
                             "\" is not a number, text or boolean; skipped");
        }
    }
    content.ok = true;
    return content;
}

RemoteConfigFile::Content RemoteConfigFile::Read(const std::filesystem::path& file) {
    std::error_code ec;
    // With `ec`, exists() returns false on an error instead of throwing, so a path that cannot be
    // examined also counts as no overrides.
    if (file.empty() || !std::filesystem::exists(file, ec)) return Content{true, {}, {}};
    std::ifstream in(file, std::ios::binary);
    if (!in) return Content{false, {}, "cannot read " + file.string()};
    std::ostringstream text;
    text << in.rdbuf();
    Content content = Parse(text.str());
    // Added here because Parse sees only the text and cannot name the file.
    if (!content.ok) content.error += " (" + file.string() + ")";
    return content;
}

}  // namespace platform
