#pragma once

#include <string>

namespace engine {

// Builds scenes from assets/Scenes/<name>.json: {"name": "<name>", "roots": [template objects...]}. The roots
// share one reference space ("/Canvas/Panel" reaches into another root). Every root is built and attached
// before any lifecycle runs, so an Awake already finds the whole scene.
class SceneLoader {
  public:
    // Makes Scene::Load use this loader.
    static void Install();
    // Builds the scene `name` into the active scene; false with one message in `error` (a missing or
    // malformed file, any template error) and nothing added.
    static bool Build(const std::string& name, std::string& error);
};

}  // namespace engine
