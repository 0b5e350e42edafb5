#include "engine/render/SpriteAtlas.h"

#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/render/Texture.h"

namespace engine {
namespace {

std::unique_ptr<SpriteAtlas> Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return nullptr;
}

bool IsInt(const nlohmann::json& o, const char* key) {
    return o.contains(key) && o[key].is_number_integer();
}

bool ReadFloats(const nlohmann::json& o, const char* key, float* out, size_t n) {
    if (!o.contains(key)) return true;
    const auto& a = o[key];
    if (!a.is_array() || a.size() != n) return false;
    for (size_t i = 0; i < n; ++i) {
        if (!a[i].is_number()) return false;
        out[i] = a[i].get<float>();
    }
    return true;
}

}  // namespace

SpriteAtlas::~SpriteAtlas() = default;

std::unique_ptr<SpriteAtlas> SpriteAtlas::Load(const std::string& jsonPath, std::string* error) {
    namespace fs = std::filesystem;
    std::ifstream in(jsonPath, std::ios::binary);
    if (!in) return Fail(error, jsonPath + ": cannot open");
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return Fail(error, jsonPath + ": not a JSON object");
    if (!j.contains("image") || !j["image"].is_string())
        return Fail(error, jsonPath + ": \"image\" must be a string");
    if (!j.contains("sprites") || !j["sprites"].is_array())
        return Fail(error, jsonPath + ": \"sprites\" must be an array");

    auto atlas = std::unique_ptr<SpriteAtlas>(new SpriteAtlas());
    atlas->name_ = fs::path(jsonPath).stem().string();
    std::string imagePath = (fs::path(jsonPath).parent_path() / j["image"].get<std::string>()).string();
    atlas->texture_ = Texture::FromSurface(IMG_Load(imagePath.c_str()));
    if (!atlas->texture_) return Fail(error, imagePath + ": cannot load image: " + IMG_GetError());
    const int iw = atlas->texture_->width(), ih = atlas->texture_->height();

    const auto& list = j["sprites"];
    atlas->sprites_.reserve(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        const auto& e = list[i];
        std::string where = jsonPath + ": sprites[" + std::to_string(i) + "]";
        if (!e.is_object() || !e.contains("name") || !e["name"].is_string() || !IsInt(e, "x") ||
            !IsInt(e, "y") || !IsInt(e, "w") || !IsInt(e, "h"))
            return Fail(error, where + " needs a string \"name\" and integer \"x\", \"y\", \"w\", \"h\"");
        Sprite s;
        s.name = e["name"].get<std::string>();
        s.x = e["x"].get<int>(), s.y = e["y"].get<int>(), s.w = e["w"].get<int>(), s.h = e["h"].get<int>();
        if (s.x < 0 || s.y < 0 || s.w <= 0 || s.h <= 0 || s.x + s.w > iw || s.y + s.h > ih)
            return Fail(error, where + " (\"" + s.name + "\") lies outside the image");
        float pivot[2] = {0.5f, 0.5f};
        if (!ReadFloats(e, "pivot", pivot, 2) || !ReadFloats(e, "border", s.border, 4))
            return Fail(error, where + " (\"" + s.name + "\"): bad \"pivot\" or \"border\"");
        s.pivot = {pivot[0], pivot[1]};
        s.texture = atlas->texture_.get();
        atlas->sprites_.push_back(std::move(s));
    }
    return atlas;
}

const Sprite* SpriteAtlas::Find(const std::string& spriteName) const {
    for (const Sprite& s : sprites_)
        if (s.name == spriteName) return &s;
    return nullptr;
}

}  // namespace engine
