#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// The loaded scene: a named list of root objects. Roots marked to survive scene loads are kept apart and stay
// alive through `Load`.
class Scene {
  public:
    static Scene& Active();

    const std::string& name() const { return name_; }
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    const std::vector<std::unique_ptr<GameObject>>& persistentRoots() const { return persistent_; }

    // Keeps a root object (and its tree) alive through scene loads.
    static void DontDestroyOnLoad(GameObject* root);

    // Builds a scene by name into the given scene (set by the template loader).
    using Builder = std::function<bool(const std::string& name, std::string& error)>;
    static void SetBuilder(Builder builder);
    // Tears the current scene down (persistent roots stay), then builds `name`. On failure the error is
    // returned and the scene is left empty, named after the request.
    static bool Load(const std::string& name, std::string* error = nullptr);
    // Asks for a load at the end of the current frame.
    static void LoadDeferred(const std::string& name);
    static void ProcessDeferredLoad();
    // Tears every object down, the persistent ones too (shutdown and tests).
    static void UnloadAll();

    void SetName(std::string name) { name_ = std::move(name); }

  private:
    friend class GameObject;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<std::unique_ptr<GameObject>> persistent_;
};

}  // namespace engine
