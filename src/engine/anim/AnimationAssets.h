#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

class AnimationClip;
class SkeletonData;

// Where animators and skeletons get their descriptions: by resource path ("Animations/BoxOpen",
// "Skeletons/Player"), each read once and kept. A miss is logged once and stays a miss (null).
//
// The default reader takes <path>.json from the resource store; a change of its root empties the caches.
// Tests may install their own reader (an empty one restores the default).
class AnimationAssets {
  public:
    // Fills `out` from the resource at `path`; false with a message when it cannot.
    using JsonReader = std::function<bool(const std::string& path, nlohmann::json& out, std::string& error)>;
    static void SetReader(JsonReader reader);

    static std::shared_ptr<const AnimationClip> Clip(const std::string& path);
    static std::shared_ptr<const SkeletonData> Skeleton(const std::string& path);
    // Forgets what was read (tests, hot reload).
    static void Clear();
};

}  // namespace engine
