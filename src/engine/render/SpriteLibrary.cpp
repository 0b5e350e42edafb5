#include "BuildPaths.h"
#include "engine/render/SpriteLibrary.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>

#include "engine/Log.h"
#include "engine/render/SpriteAtlas.h"

namespace engine {
namespace {

struct State {
#ifdef PEG_SOURCE_ASSETS
    std::string root = PEG_SOURCE_ASSETS;
#else
    std::string root = "assets";
#endif
    bool indexed = false;
    std::map<std::string, std::unique_ptr<SpriteAtlas>, std::less<>> atlases;
    std::map<std::string, const Sprite*, std::less<>> sprites;
};
State& S() {
    static State s;
    return s;
}

std::string AtlasFolder() {
    return S().root + "/Atlas";
}

// Loads every atlas once and indexes their sprites; an atlas that fails to load is reported and skipped.
void EnsureIndexed() {
    State& s = S();
    if (s.indexed) return;
    s.indexed = true;
    for (const std::string& name : SpriteLibrary::ListAtlasNames()) {
        std::string error;
        auto atlas = SpriteAtlas::Load(AtlasFolder() + "/" + name + ".json", &error);
        if (!atlas) {
            LogErrorOnce("atlas-load:" + name, "Atlas '" + name + "' not loaded: " + error);
            continue;
        }
        for (const Sprite& sp : atlas->sprites()) {
            if (!s.sprites.emplace(sp.name, &sp).second)
                LogErrorOnce("sprite-dup:" + sp.name,
                             "Sprite '" + sp.name + "' is in more than one atlas; '" + name + "' is ignored");
        }
        s.atlases.emplace(name, std::move(atlas));
    }
}

}  // namespace

void SpriteLibrary::SetAssetRoot(std::string root) {
    Clear();
    S().root = std::move(root);
}

const std::string& SpriteLibrary::assetRoot() {
    return S().root;
}

const Sprite* SpriteLibrary::Find(std::string_view spriteName) {
    EnsureIndexed();
    auto& m = S().sprites;
    auto it = m.find(spriteName);
    return it == m.end() ? nullptr : it->second;
}

const Sprite* SpriteLibrary::Get(std::string_view spriteName) {
    const Sprite* s = Find(spriteName);
    if (!s)
        LogErrorOnce("sprite:" + std::string(spriteName), "Missing sprite '" + std::string(spriteName) + "'");
    return s;
}

const SpriteAtlas* SpriteLibrary::GetAtlas(std::string_view atlasName) {
    EnsureIndexed();
    auto& m = S().atlases;
    auto it = m.find(atlasName);
    if (it != m.end()) return it->second.get();
    LogErrorOnce("atlas:" + std::string(atlasName), "Missing atlas '" + std::string(atlasName) + "'");
    return nullptr;
}

std::vector<std::string> SpriteLibrary::ListAtlasNames() {
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(AtlasFolder(), ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".json") names.push_back(it->path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

void SpriteLibrary::Clear() {
    State& s = S();
    s.sprites.clear();
    s.atlases.clear();
    s.indexed = false;
}

}  // namespace engine
