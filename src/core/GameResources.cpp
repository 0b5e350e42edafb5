#include "core/GameResources.h"

#include "engine/Log.h"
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
        std::string name = LastSegment(path);
        if (const engine::SpriteAtlas* a = engine::SpriteLibrary::GetAtlas(name)) atlas_.emplace(name, a);
    }
}

void GameResources::LoadAudioData() {
    engine::Audio::LoadResourceFolder("Sounds");
}

const engine::Sprite* GameResources::GetAtlasSprite(const std::string& atlasName,
                                                    const std::string& spriteName) {
    auto& inner = sprite_[atlasName];
    if (auto it = inner.find(spriteName); it != inner.end()) return it->second;
    const engine::Sprite* found = nullptr;
    auto a = atlas_.find(atlasName);
    if (a == atlas_.end()) {
        // An atlas that never loaded: every name the game uses is one of the constants above, so say so once.
        engine::LogErrorOnce("atlas:" + atlasName, "no atlas '" + atlasName + "' under Atlas/");
    } else {
        ++atlasLookups_;
        found = a->second->Find(spriteName);
    }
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
    if (tpl)
        popup_.emplace(popupName, tpl);
    else
        engine::LogError("no popup template '" + popupName + "': " + error);
    return tpl;
}

void GameResources::RemovePopup(const std::string& popupName) {
    popup_.erase(popupName);
}

void GameResources::RemovePopupAll() {
    popup_.clear();
}

bool GameResources::HasPopupCached(const std::string& popupName) {
    return popup_.count(popupName) != 0;
}

std::shared_ptr<const engine::Template> GameResources::GetMapObject(int mapIdx) {
    std::string error;
    auto tpl = engine::Templates::Load("Prefabs/Peg_Map/Map_" + std::to_string(mapIdx), &error);
    if (!tpl) engine::LogError("no board 'Map_" + std::to_string(mapIdx) + "': " + error);
    return tpl;
}

void GameResources::LoadColorData() {
    auto text = engine::Resources::LoadText(GameColorData::resourcePath);
    if (!text) return;
    colorData_ = std::make_unique<GameColorData>(GameColorData::Load(text));
}

const GameColorData* GameResources::GetColorData() {
    if (!colorData_) LoadColorData();
    return colorData_.get();
}

void GameResources::ResetForTests() {
    atlas_.clear();
    sprite_.clear();
    popup_.clear();
    colorData_.reset();
    atlasLookups_ = 0;
}
