/*
 * Turns a scene's JSON file into objects in the active scene. Install hands Build to Scene; Build
 * loads the text, parses it, checks the top-level keys and has TemplateLoader build the root
 * objects. Nothing is attached until all of that has worked, so a failure leaves the scene as it
 * was.
 */
#include "engine/resources/SceneLoader.h"

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/data/TemplateLoader.h"
#include "engine/resources/Resources.h"

namespace engine {

void SceneLoader::Install() {
    Scene::SetBuilder(&SceneLoader::Build);
}

bool SceneLoader::Build(const std::string& name, std::string& error) {
    std::string source = "Scenes/" + name;
    auto text = Resources::LoadText(source);
    if (!text) {
        error = source + ": no scene file";
        return false;
    }
    auto doc = TemplateLoader::Parse(*text, source, error);
    if (!doc) return false;
    if (!doc->is_object()) {
        error = source + ": /: expected an object";
        return false;
    }
    for (auto it = doc->begin(); it != doc->end(); ++it)
        if (it.key() != "name" && it.key() != "roots") {
            error = source + ": /" + it.key() + ": unknown key of a scene";
            return false;
        }
    // The name may be left out, but when present it must be a string equal to the requested one.
    if (auto n = doc->find("name"); n != doc->end() && (!n->is_string() || n->get<std::string>() != name)) {
        error = source + ": /name: the file names a different scene";
        return false;
    }
    auto roots = doc->find("roots");
    if (roots == doc->end()) {
        error = source + ": /roots: missing";
        return false;
    }
    std::vector<std::unique_ptr<GameObject>> built =
        TemplateLoader::BuildRoots(*roots, "/roots", source, error);
    // An empty list alone is no failure, since a scene may have no roots; the message tells the
    // two cases apart.
    if (built.empty() && !error.empty()) return false;
    // Attach every root switched off, then switch them on in order: the scene is complete before any Awake.
    std::vector<std::pair<GameObject*, bool>> attached;
    for (auto& root : built) {
        // Read before the root is switched off, which would lose it; a root built inactive stays
        // inactive.
        bool active = root->activeSelf();
        root->SetActive(false);
        attached.emplace_back(GameObject::Attach(std::move(root), nullptr), active);
    }
    for (auto& [root, active] : attached)
        if (active) root->SetActive(true);
    return true;
}

}  // namespace engine
