/*
 * Reads animation clips and skeletons by path and keeps the parsed results. Both public getters go
 * through Get, which first drops stale caches, then looks the path up, and on a miss passes the
 * reader's JSON to the type's Parse. The caches, the reader and the generation they belong to
 * share one static Store.
 */
#include "engine/anim/AnimationAssets.h"

#include <map>

#include "engine/Log.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/SkeletonData.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

bool ReadResource(const std::string& path, nlohmann::json& out, std::string& error) {
    auto text = Resources::LoadText(path);
    if (!text) {
        error = "no such resource (" + Resources::FilePath(path, ".json").string() + ")";
        return false;
    }
    // The false turns exceptions off, so malformed text yields a discarded value to test for.
    out = nlohmann::json::parse(*text, nullptr, false);
    if (out.is_discarded()) {
        error = "not valid JSON";
        return false;
    }
    return true;
}

struct Store {
    AnimationAssets::JsonReader reader = ReadResource;
    uint64_t generation = 0;  // the resource store's, when the caches were filled
    std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> clips;
    std::map<std::string, std::shared_ptr<const SkeletonData>, std::less<>> skeletons;
};
Store& S() {
    static Store s;
    return s;
}

template <class T, class Map>
std::shared_ptr<const T> Get(Map& cache, const std::string& path, const char* what) {
    // This must come before the lookup, or an entry from the former root could be returned. Clear
    // empties the maps in place, so the cache reference stays valid.
    if (S().generation != Resources::generation()) {
        AnimationAssets::Clear();
        S().generation = Resources::generation();
    }
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    std::shared_ptr<const T> value;
    nlohmann::json j;
    std::string error;
    if (!S().reader || !S().reader(path, j, error)) {
        LogError(std::string(what) + " '" + path + "': " + error);
    } else {
        value = T::Parse(j, path + ".json", error);
        if (!value) LogError(std::string(what) + " " + error);
    }
    // A failure is stored as null as well, so the next request neither reads nor logs again.
    cache[path] = value;
    return value;
}

}  // namespace

void AnimationAssets::SetReader(JsonReader reader) {
    S().reader = reader ? std::move(reader) : JsonReader(ReadResource);
    // Results of the former reader must not answer requests made to the new one.
    Clear();
}

std::shared_ptr<const AnimationClip> AnimationAssets::Clip(const std::string& path) {
    return Get<AnimationClip>(S().clips, path, "animation clip");
}

std::shared_ptr<const SkeletonData> AnimationAssets::Skeleton(const std::string& path) {
    return Get<SkeletonData>(S().skeletons, path, "skeleton");
}

// Only the caches' references go; a clip already handed out lives on while someone holds it.
void AnimationAssets::Clear() {
    S().clips.clear();
    S().skeletons.clear();
}

}  // namespace engine
