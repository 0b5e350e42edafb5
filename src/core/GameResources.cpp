/*
 * Finds assets by name and keeps most results in static maps shared by all callers. LoadAtlasAll
 * has to run before the first sprite request, because GetAtlasSprite also remembers the null
 * result for an atlas that is not loaded. Popup templates stay cached until they are removed, and
 * the colour table is loaded on first request. Boards bypass these maps: GetMapObject tries the
 * board folder first and then the shipped template.
 */
#include "core/GameResources.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/Log.h"
#include "engine/data/TemplateLoader.h"
#include "engine/resources/Template.h"
#include "engine/audio/Audio.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Templates.h"

namespace {

std::string LastSegment(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

void GameResources::LoadAtlasAll() {
    for (const std::string& path : engine::Resources::ListFolder("Atlas")) {
        // The last path segment becomes the key, so "Atlas/Atlas_UI" is stored as "Atlas_UI".
        // emplace keeps the atlas already stored when a name comes up twice.
        std::string name = LastSegment(path);
        if (const engine::SpriteAtlas* a = engine::SpriteLibrary::GetAtlas(name)) atlas_.emplace(name, a);
    }
}

void GameResources::LoadAudioData() {
    engine::Audio::LoadResourceFolder("Sounds");
}

const engine::Sprite* GameResources::GetAtlasSprite(const std::string& atlasName,
                                                    const std::string& spriteName) {
    // operator[] creates the inner map even for an atlas that is not loaded, which gives its
    // misses a place to be stored.
    auto& inner = sprite_[atlasName];
    if (auto it = inner.find(spriteName); it != inner.end()) return it->second;
    const engine::Sprite* found = nullptr;
    auto a = atlas_.find(atlasName);
    if (a == atlas_.end()) {
        // An atlas that never loaded: every name the game uses is one of the constants above, so say so once.
        engine::LogErrorOnce("atlas:" + atlasName, "no atlas '" + atlasName + "' under Atlas/");
    } else {
        // Counted after the memo check, so asking for the same name again leaves the counter
        // alone.
        ++atlasLookups_;
        found = a->second->Find(spriteName);
    }
    // A null is stored too and stays until ResetForTests clears the memo.
    inner.emplace(spriteName, found);
    return found;
}

std::shared_ptr<engine::AudioClip> GameResources::GetAudio(std::string_view name) {
    return engine::Audio::Get(name);
}

std::shared_ptr<const engine::Template> GameResources::GetPopup(const std::string& popupName) {
    if (auto it = popup_.find(popupName); it != popup_.end()) return it->second;
    std::string error;
    auto tpl = engine::Templates::Load("Prefabs/Popup/" + popupName, &error);
    // Only a success is cached; after a failure the next call loads, and if need be logs, again.
    if (tpl)
        popup_.emplace(popupName, tpl);
    else
        engine::LogError("no popup template '" + popupName + "': " + error);
    return tpl;
}

// Drops only the cache's share of the template; a caller that still holds the shared_ptr keeps it
// alive.
void GameResources::RemovePopup(const std::string& popupName) {
    popup_.erase(popupName);
}

void GameResources::RemovePopupAll() {
    popup_.clear();
}

bool GameResources::HasPopupCached(const std::string& popupName) {
    return popup_.count(popupName) != 0;
}

std::filesystem::path GameResources::MapFile(const std::filesystem::path& folder, int mapIdx) {
    return folder / "Prefabs" / "Peg_Map" / ("Map_" + std::to_string(mapIdx) + ".json");
}

std::shared_ptr<const engine::Template> GameResources::GetMapObject(int mapIdx) {
    const std::string path = MapPath(mapIdx);
    std::string error;
    if (!boardFolder_.empty()) {
        const std::filesystem::path file = MapFile(boardFolder_, mapIdx);
        std::error_code ec;
        // The error_code overload returns false when the file query fails instead of throwing, so
        // the shipped board is used.
        if (std::filesystem::is_regular_file(file, ec)) {
            // A broken saved board must not stop the game: the shipped one stands in for it.
            std::ifstream in(file, std::ios::binary);
            std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            // A file that could not be opened has the fail bit set without eof and ends up here.
            if (!in && !in.eof()) {
                engine::LogError("cannot read the saved board " + file.string());
            } else if (auto doc = engine::TemplateLoader::Parse(text, file.string(), error)) {
                // The template carries the resource path rather than the file name, the same path
                // the shipped board is loaded by.
                return std::make_shared<const engine::Template>(engine::Template{path, std::move(*doc)});
            } else {
                engine::LogError("the saved board " + file.string() + " is broken: " + error);
            }
        }
    }
    auto tpl = engine::Templates::Load(path, &error);
    if (!tpl) engine::LogError("no board 'Map_" + std::to_string(mapIdx) + "': " + error);
    return tpl;
}

void GameResources::LoadColorData() {
    auto text = engine::Resources::LoadText(GameColorData::resourcePath);
    // Absent text leaves colorData_ null, so GetColorData returns null and tries again on its next
    // call. Malformed text gives an empty table, which is kept.
    if (!text) return;
    colorData_ = std::make_unique<GameColorData>(GameColorData::Load(text));
}

const GameColorData* GameResources::GetColorData() {
    if (!colorData_) LoadColorData();
    return colorData_.get();
}

// Leaves the board folder as it was set.
void GameResources::ResetForTests() {
    atlas_.clear();
    sprite_.clear();
    popup_.clear();
    colorData_.reset();
    atlasLookups_ = 0;
}
