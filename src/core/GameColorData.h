#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameUtil.h"

// The colour-key asset "ColorData/ColorData": {"Colors": [{"key": "...", "color": [r, g, b, a]}, ...]} with
// channels from 0 to 1 (alpha optional). Unknown keys read white, and so does every key when the asset is
// missing or malformed (logged once), so label colouring never fails.
class GameColorData {
  public:
    struct ColorData {
        std::string key;
        ColorRGBA color;
    };

    static constexpr std::string_view resourcePath = "ColorData/ColorData";

    std::vector<ColorData> Colors;

    // Builds the table from the asset's text; nullopt text means the asset does not exist.
    static GameColorData Load(const std::optional<std::string>& text);

    // Colour of the first entry with the key; white when there is none.
    ColorRGBA GetColor(std::string_view key) const;
};
