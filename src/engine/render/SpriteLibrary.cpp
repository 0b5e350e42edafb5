#include "engine/render/SpriteLibrary.h"

#include <future>
#include <map>
#include <memory>

#include "engine/Log.h"
#include "engine/render/ImageDecoder.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

struct State {
    uint64_t generation = 0;  // the resource store's, when the atlases were listed
    bool indexed = false;
    std::vector<std::future<SpriteAtlas::Decoded>> decoding;
    std::map<std::string, std::unique_ptr<SpriteAtlas>, std::less<>> atlases;
    std::map<std::string, const Sprite*, std::less<>> sprites;
};
State& S() {
    static State s;
    return s;
}

bool Stale() {
    return S().generation != Resources::generation();
}

// Builds every decoded atlas in list order and indexes its sprites; one that fails is reported and skipped.
void EnsureIndexed() {
    State& s = S();
    if (s.indexed && !Stale()) return;
    if (Stale()) SpriteLibrary::Clear();
    if (s.decoding.empty()) SpriteLibrary::Preload();
    s.indexed = true;
    auto pending = std::move(s.decoding);
    s.decoding.clear();
    for (auto& f : pending) {
        SpriteAtlas::Decoded d = f.get();
        const std::string name = d.name;
        std::string error;
        auto atlas = SpriteAtlas::Build(std::move(d), &error);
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

void SpriteLibrary::Preload() {
    State& s = S();
    if (Stale()) Clear();
    if (s.indexed || !s.decoding.empty()) return;
    s.generation = Resources::generation();
    // Found here, on the main thread, before the workers read through it.
    Resources::Root();
    ImageDecoder::Init();
    for (const std::string& path : Resources::ListFolder("Atlas"))
        s.decoding.push_back(std::async(std::launch::async, [path] { return SpriteAtlas::Decode(path); }));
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
    std::vector<std::string> names;
    for (const std::string& path : Resources::ListFolder("Atlas")) names.push_back(path.substr(path.rfind('/') + 1));
    return names;
}

void SpriteLibrary::Clear() {
    State& s = S();
    s.decoding.clear();  // waits for the workers
    s.sprites.clear();
    s.atlases.clear();
    s.indexed = false;
    s.generation = Resources::generation();
}

}  // namespace engine
