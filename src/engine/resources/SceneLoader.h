#pragma once

#include <string>

namespace engine {

// Builds scenes from assets/Scenes/<name>.json: {"name": "<name>", "roots": [template objects...]}. The roots
// share one reference space ("/Canvas/Panel" reaches into another root). Every root is built and placed in
// the scene before any lifecycle runs; the roots are then activated in order (so an Awake sees every root in
// Scene::roots(), but GameObject::Find, which sees active objects only, does not yet find later roots).
class SceneLoader {
  public:
    // Makes Scene::Load use this loader.
    static void Install();
    // Builds the scene `name` into the active scene; false with one message in `error` (a missing or
    // malformed file, any template error) and nothing added.
    static bool Build(const std::string& name, std::string& error);
};

}  // namespace engine
