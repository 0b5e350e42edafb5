#pragma once

#include "engine/data/Archive.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"

namespace engine {

// Sprite references in templates: the sprite's name as a JSON string (null = none). A name that does not
// resolve logs once and leaves the field empty.
template <>
struct FieldCodec<const Sprite*> {
    static bool Read(Archive&, std::string_view, const nlohmann::json& j, const Sprite*& v) {
        if (j.is_null()) {
            v = nullptr;
            return true;
        }
        if (!j.is_string()) return false;
        v = SpriteLibrary::Get(j.get_ref<const std::string&>());
        return true;
    }
    static nlohmann::json Write(Archive&, const Sprite* v) { return v ? nlohmann::json(v->name) : nullptr; }
};

}  // namespace engine
