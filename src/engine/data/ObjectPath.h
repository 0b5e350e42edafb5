#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

// How templates name an object: the child names leading to it from the template root, joined by '/' ("" is
// the root itself). A sibling that shares its name with earlier siblings is "Name[k]", the k-th child of
// that name counting from 0, so every object of a tree has a path that finds it again. A path starting with
// '/' starts among several roots (the roots of a scene file): "/Canvas/Panel".
class ObjectPath {
  public:
    // The path of `target` from `root`; nullopt when it is neither `root` nor below it.
    static std::optional<std::string> Of(const GameObject* target, const GameObject* root);
    // The object at `path` below `root` (or among `roots` for a path starting with '/'); null if none.
    static GameObject* Resolve(GameObject* root, std::string_view path,
                               const std::vector<GameObject*>& roots = {});
};

}  // namespace engine
