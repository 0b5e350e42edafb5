/*
 * Reads atlas pages for the tests: a JSON index becomes a list of sprites, and the PNG it names is
 * decoded just to learn its real size. Missing fields, wrong types and unreadable images end in an
 * exception, so a caller never gets a half-filled page. Loading a folder goes through the same
 * path file by file, and one bad page stops the whole load.
 */
#include "AtlasIndex.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "ToolHarness.h"

AtlasIndex AtlasIndex::Load(const std::filesystem::path& json) {
    AtlasIndex index;
    index.name = json.stem().string();
    const auto doc = nlohmann::json::parse(tool_harness::ReadFile(json));
    index.image = doc.at("image").get<std::string>();
    for (const auto& s : doc.at("sprites")) {
        Sprite sprite;
        sprite.name = s.at("name").get<std::string>();
        sprite.x = s.at("x").get<int>();
        sprite.y = s.at("y").get<int>();
        sprite.w = s.at("w").get<int>();
        sprite.h = s.at("h").get<int>();
        sprite.pivot = {s.at("pivot").at(0).get<double>(), s.at("pivot").at(1).get<double>()};
        // An absent border leaves the optional empty, which callers can tell apart from a border
        // of four zeros.
        if (s.contains("border")) {
            const auto& b = s.at("border");
            sprite.border = std::array<int, 4>{b.at(0).get<int>(), b.at(1).get<int>(), b.at(2).get<int>(),
                                               b.at(3).get<int>()};
        }
        index.sprites.push_back(sprite);
    }
    // The image name is taken relative to the folder of the JSON file, not the working directory.
    const auto png = json.parent_path() / index.image;
    SDL_Surface* surface = IMG_Load(png.string().c_str());
    if (surface == nullptr) throw std::runtime_error("cannot load " + png.string() + ": " + IMG_GetError());
    index.imageWidth = surface->w;
    index.imageHeight = surface->h;
    SDL_FreeSurface(surface);
    return index;
}

std::vector<AtlasIndex> AtlasIndex::LoadAll(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().extension() == ".json") files.push_back(e.path());
    // The directory iterator gives files in no fixed order; sorting keeps runs and their messages
    // comparable.
    std::sort(files.begin(), files.end());
    std::vector<AtlasIndex> pages;
    for (const auto& f : files) pages.push_back(Load(f));
    return pages;
}

// Matches the exact name and returns null when there is none. The pointer leads into `sprites`, so
// it is good only while this index lives and the list is unchanged.
const AtlasIndex::Sprite* AtlasIndex::Find(const std::string& sprite) const {
    for (const auto& s : sprites)
        if (s.name == sprite) return &s;
    return nullptr;
}
