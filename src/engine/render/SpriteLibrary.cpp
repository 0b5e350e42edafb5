#include "engine/render/SpriteLibrary.h"

#include <map>
#include <memory>
#include <vector>

#include "engine/Log.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

struct State {
    uint64_t generation = 0;  // the resource store's, when the atlases were read
    bool indexed = false;
    std::map<std::string, std::unique_ptr<SpriteAtlas>, std::less<>> atlases;
    std::map<std::string, const Sprite*, std::less<>> sprites;
    // Atlases of an earlier asset folder: objects made before the switch still point at their sprites.
    std::vector<std::unique_ptr<SpriteAtlas>> retired;
};
State& S() {
    static State s;
    return s;
}

}  // namespace

// Reads every index in list order and indexes its sprites (one that fails is reported and skipped); an image
// decodes on a worker thread from the first draw of one of its sprites.
void SpriteLibrary::Preload() {
    State& s = S();
    if (s.indexed && s.generation == Resources::generation()) return;
    for (auto& [name, atlas] : s.atlases) s.retired.push_back(std::move(atlas));
    s.atlases.clear();
    s.sprites.clear();
    s.generation = Resources::generation();
    s.indexed = true;
    for (const std::string& path : Resources::ListFolder("Atlas")) {
        const std::string name = path.substr(path.rfind('/') + 1);
        std::string error;
        auto atlas = SpriteAtlas::StartLoad(path, &error);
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

const Sprite* SpriteLibrary::Find(std::string_view spriteName) {
    Preload();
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
    Preload();
    auto& m = S().atlases;
    auto it = m.find(atlasName);
    if (it != m.end()) return it->second.get();
    LogErrorOnce("atlas:" + std::string(atlasName), "Missing atlas '" + std::string(atlasName) + "'");
    return nullptr;
}

std::vector<std::string> SpriteLibrary::ListAtlasNames() {
    std::vector<std::string> names;
    for (const std::string& path : Resources::ListFolder("Atlas"))
        names.push_back(path.substr(path.rfind('/') + 1));
    return names;
}

void SpriteLibrary::Clear() {
    State& s = S();
    s.sprites.clear();
    s.atlases.clear();
    s.retired.clear();
    s.indexed = false;
    s.generation = Resources::generation();
}

}  // namespace engine
