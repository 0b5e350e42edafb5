#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// One atlas page as the renderer sees it: the JSON index and the size of its PNG.
struct AtlasIndex {
    struct Sprite {
        std::string name;
        int x = 0, y = 0, w = 0, h = 0;
        std::array<double, 2> pivot{0.5, 0.5};
        std::optional<std::array<int, 4>> border;
    };

    std::string name;   // asset name (file stem)
    std::string image;  // "image" field
    int imageWidth = 0;
    int imageHeight = 0;
    std::vector<Sprite> sprites;

    // Reads <dir>/<name>.json and the PNG it names; throws std::runtime_error on anything unreadable.
    static AtlasIndex Load(const std::filesystem::path& json);
    // Every page (*.json with a PNG twin) in a folder, in name order.
    static std::vector<AtlasIndex> LoadAll(const std::filesystem::path& dir);
    const Sprite* Find(const std::string& sprite) const;
};
