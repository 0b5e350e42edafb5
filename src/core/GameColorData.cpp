/*
 * Builds the colour table from JSON text and answers look-ups by key. Load separates two kinds of
 * failure: a document without a usable "Colors" array gives an empty table, while a bad entry is
 * skipped and the rest still load. ReadColor checks and converts the channel array of each entry,
 * and GetColor scans the finished table.
 */
#include "core/GameColorData.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"

namespace {

// Writes `out` only after every element proved to be a number, so a failed read leaves the
// caller's colour untouched.
bool ReadColor(const nlohmann::json& value, ColorRGBA& out) {
    if (!value.is_array() || value.size() < 3 || value.size() > 4) return false;
    // Preset to 1 so that three numbers get full alpha: [1, 0.5, 0] becomes (1, 0.5, 0, 1).
    float channels[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_number()) return false;
        channels[i] = value[i].get<float>();
    }
    out = ColorRGBA{channels[0], channels[1], channels[2], channels[3]};
    return true;
}

}  // namespace

GameColorData GameColorData::Load(const std::optional<std::string>& text) {
    GameColorData data;
    std::string path(resourcePath);
    if (!text) {
        engine::LogErrorOnce("colordata", "Colour asset " + path + " is missing; every colour key is white");
        return data;
    }
    // With exceptions switched off, bad JSON comes back as a discarded value, which the test below
    // catches.
    nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    auto colors = doc.is_object() ? doc.find("Colors") : doc.end();
    if (doc.is_discarded() || !doc.is_object() || colors == doc.end() || !colors->is_array()) {
        engine::LogErrorOnce("colordata",
                             "Colour asset " + path + " is malformed; every colour key is white");
        return data;
    }
    for (size_t i = 0; i < colors->size(); ++i) {
        const auto& entry = (*colors)[i];
        ColorData item;
        auto key = entry.is_object() ? entry.find("key") : entry.end();
        auto color = entry.is_object() ? entry.find("color") : entry.end();
        // Short-circuiting matters here: each iterator is compared with end() before it is
        // dereferenced.
        if (key == entry.end() || !key->is_string() || color == entry.end() ||
            !ReadColor(*color, item.color)) {
            engine::LogError("Colour asset " + path + ": entry " + std::to_string(i) +
                             " is not {key, color}");
            continue;
        }
        item.key = key->get<std::string>();
        data.Colors.push_back(std::move(item));
    }
    return data;
}

ColorRGBA GameColorData::GetColor(std::string_view key) const {
    for (const auto& c : Colors)
        if (c.key == key) return c.color;
    return ColorRGBA{};
}
