#include "BuildPaths.h"
#include "engine/anim/AnimationAssets.h"

#include <fstream>
#include <map>

#include "engine/Log.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/SkeletonData.h"

namespace engine {
namespace {

bool ReadSourceFile(const std::string& path, nlohmann::json& out, std::string& error) {
    std::ifstream in(std::string(PEG_SOURCE_ASSETS) + "/" + path + ".json");
    if (!in) {
        error = "no such resource";
        return false;
    }
    out = nlohmann::json::parse(in, nullptr, false);
    if (out.is_discarded()) {
        error = "not valid JSON";
        return false;
    }
    return true;
}

struct Store {
    AnimationAssets::JsonReader reader = ReadSourceFile;
    std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> clips;
    std::map<std::string, std::shared_ptr<const SkeletonData>, std::less<>> skeletons;
};
Store& S() {
    static Store s;
    return s;
}

template <class T, class Map>
std::shared_ptr<const T> Get(Map& cache, const std::string& path, const char* what) {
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
    cache[path] = value;
    return value;
}

}  // namespace

void AnimationAssets::SetReader(JsonReader reader) {
    S().reader = std::move(reader);
    Clear();
}

std::shared_ptr<const AnimationClip> AnimationAssets::Clip(const std::string& path) {
    return Get<AnimationClip>(S().clips, path, "animation clip");
}

std::shared_ptr<const SkeletonData> AnimationAssets::Skeleton(const std::string& path) {
    return Get<SkeletonData>(S().skeletons, path, "skeleton");
}

void AnimationAssets::Clear() {
    S().clips.clear();
    S().skeletons.clear();
}

}  // namespace engine
