#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
struct ExternalRefs;

// Builds object trees from template JSON:
//
//   {"name": "Popup", "active": true, "tag": "Untagged", "layer": 0,
//    "transform": {"position": [x, y, z], "rotation": deg, "scale": [x, y, z]}
//      or "rect": {"anchorMin", "anchorMax", "pivot", "anchoredPosition", "sizeDelta", "position",
//                  "rotation", "scale"},
//    "components": [{"type": "Popup_Notice", "enabled": true, ...fields}],
//    "children": [...]}
//
// Absent values keep the defaults of a fresh object or component. The tree comes back detached: no
// lifecycle has run, and references between its objects are already resolved; the caller hands it to
// GameObject::Attach. Any fault (an unknown key, component type or field, a wrong field type, a path that
// finds no object) gives one message "<source>: <JSON path>: <what>" and no tree: nothing half-built
// survives.
class TemplateLoader {
  public:
    // Parses template text; on failure the message names `source` and where the text broke.
    static std::optional<nlohmann::json> Parse(std::string_view text, std::string_view source,
                                               std::string& error);

    // One tree. `externals` reads back the outside references of a clone (see ExternalRefs).
    static std::unique_ptr<GameObject> Build(const nlohmann::json& object, std::string_view source,
                                             std::string& error, const ExternalRefs* externals = nullptr);

    // The roots of a scene: one reference space, where paths starting with '/' reach across the roots.
    // `pointer` is the JSON path of the array in its file. Empty on failure.
    static std::vector<std::unique_ptr<GameObject>> BuildRoots(const nlohmann::json& array,
                                                               std::string_view pointer,
                                                               std::string_view source, std::string& error);
};

}  // namespace engine
