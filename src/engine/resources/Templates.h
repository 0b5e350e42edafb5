#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/resources/Template.h"

namespace engine {

class GameObject;

// Template files by asset path ("Prefabs/Popup/Popup_Notice" -> assets/Prefabs/Popup/Popup_Notice.json).
// A file is parsed once and kept; every Instantiate makes a fresh tree from it (from its second instance on, a
// small template is copied from one unattached build of it, which holds the same values). A missing or
// malformed file is not kept, so the next request reads it again.
class Templates {
  public:
    // The parsed template, or null with the reason in `error`.
    static std::shared_ptr<const Template> Load(std::string_view path, std::string* error = nullptr);
    // Builds the template under `parent` (a scene root when null) and returns the attached root; null on any
    // error, which is logged (the same error once only).
    static GameObject* Instantiate(std::string_view path, GameObject* parent = nullptr);
    static GameObject* Instantiate(const Template& tpl, GameObject* parent, std::string* error = nullptr);

    // Drops a cached template (after its file changed), or all of them.
    static void Forget(std::string_view path);
    static void Clear();

    // Writes the tree under `root` to the template file of `path` (through a temporary file, so a failed
    // write leaves the old file whole) and drops the cached copy. False with the reason in `error`.
    static bool Save(std::string_view path, const GameObject& root, std::string* error = nullptr);
};

}  // namespace engine
