#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

// Objects outside a tree that its clone must keep pointing at. The writer stores such a reference as
// `kPrefix` + an index into `objects`; only a loader handed the same table reads them back. The prefix
// starts with a control character, which no object name in a template holds.
struct ExternalRefs {
    static constexpr std::string_view kPrefix =
        "\x1b"
        "external/";
    std::vector<Ref<GameObject>> objects;

    std::string Add(GameObject* target) {
        objects.emplace_back(target);
        return std::string(kPrefix) + std::to_string(objects.size() - 1);
    }
    // The object a marker stands for; false when `path` is no marker. A marker whose object has died
    // gives null.
    bool Lookup(std::string_view path, GameObject*& out) const {
        if (path.substr(0, kPrefix.size()) != kPrefix) return false;
        size_t index = 0;
        for (char ch : path.substr(kPrefix.size())) {
            if (ch < '0' || ch > '9') return false;
            index = index * 10 + static_cast<size_t>(ch - '0');
        }
        out = index < objects.size() ? objects[index].Get() : nullptr;
        return true;
    }
};

}  // namespace engine
