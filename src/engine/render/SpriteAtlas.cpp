#include "engine/render/SpriteAtlas.h"

#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/render/ImageDecoder.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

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

// The "image" entry of an index, or empty when there is none.
std::string ImageName(const std::string& index) {
    nlohmann::json j = nlohmann::json::parse(index, nullptr, false);
    if (!j.is_object() || !j.contains("image") || !j["image"].is_string()) return {};
    return j["image"].get<std::string>();
}

bool FailFalse(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

std::optional<std::string> ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return std::move(text).str();
}

}  // namespace

SpriteAtlas::~SpriteAtlas() = default;

SpriteAtlas::Decoded::Decoded(Decoded&& o) noexcept
    : name(std::move(o.name)),
      source(std::move(o.source)),
      index(std::move(o.index)),
      imagePath(std::move(o.imagePath)),
      pixels(std::exchange(o.pixels, nullptr)),
      error(std::move(o.error)),
      fromFile(o.fromFile) {}

SpriteAtlas::Decoded& SpriteAtlas::Decoded::operator=(Decoded&& o) noexcept {
    if (this != &o) {
        if (pixels) SDL_FreeSurface(pixels);
        name = std::move(o.name), source = std::move(o.source), index = std::move(o.index), imagePath = std::move(o.imagePath);
        pixels = std::exchange(o.pixels, nullptr);
        error = std::move(o.error);
        fromFile = o.fromFile;
    }
    return *this;
}

SpriteAtlas::Decoded::~Decoded() {
    if (pixels) SDL_FreeSurface(pixels);
}

SpriteAtlas::Decoded SpriteAtlas::Decode(std::string_view assetPath) {
    Decoded d;
    const std::string path(assetPath);
    d.name = fs::path(path).filename().string();
    d.source = Resources::FilePath(path, ".json").string();
    auto index = Resources::LoadText(path);
    if (!index) {
        d.error = d.source + ": cannot open";
        return d;
    }
    d.index = std::move(*index);
    const std::string image = ImageName(d.index);
    if (image.empty()) return d;  // Build names the fault
    const std::string folder = fs::path(path).parent_path().generic_string();
    d.imagePath = folder.empty() ? image : folder + "/" + image;
    d.pixels = ImageDecoder::DecodeAsset(d.imagePath, &d.error);
    return d;
}

std::unique_ptr<SpriteAtlas> SpriteAtlas::Build(Decoded d, std::string* error) {
    if (!d.error.empty() && d.index.empty()) return Fail(error, d.error);
    const std::string& where0 = d.source;
    nlohmann::json j = nlohmann::json::parse(d.index, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return Fail(error, where0 + ": not a JSON object");
    if (!j.contains("image") || !j["image"].is_string())
        return Fail(error, where0 + ": \"image\" must be a string");
    if (!j.contains("sprites") || !j["sprites"].is_array())
        return Fail(error, where0 + ": \"sprites\" must be an array");
    if (!d.pixels) return Fail(error, d.error);

    auto atlas = std::unique_ptr<SpriteAtlas>(new SpriteAtlas());
    atlas->name_ = d.name;
    // The pixels can be dropped once on the GPU: the texture decodes the image again if it ever needs them.
    Texture::Reload reload = [image = d.imagePath, fromFile = d.fromFile] {
        return fromFile ? ImageDecoder::DecodeFile(image, nullptr) : ImageDecoder::DecodeAsset(image, nullptr);
    };
    atlas->texture_ = Texture::FromSurface(std::exchange(d.pixels, nullptr), std::move(reload));
    if (!atlas->texture_) return Fail(error, d.imagePath + ": cannot convert the image");
    return atlas->ReadSprites(j, where0, error) ? std::move(atlas) : nullptr;
}

std::unique_ptr<SpriteAtlas> SpriteAtlas::Load(const std::string& jsonPath, std::string* error) {
    auto index = ReadFile(jsonPath);
    if (!index) return Fail(error, jsonPath + ": cannot open");
    Decoded d;
    d.name = fs::path(jsonPath).stem().string();
    d.source = jsonPath;
    d.index = std::move(*index);
    const std::string image = ImageName(d.index);
    if (!image.empty()) {
        d.imagePath = (fs::path(jsonPath).parent_path() / image).string();
        d.pixels = ImageDecoder::DecodeFile(d.imagePath, &d.error);
        d.fromFile = true;
    }
    return Build(std::move(d), error);
}

bool SpriteAtlas::ReadSprites(const nlohmann::json& j, const std::string& file, std::string* error) {
    const int iw = texture_->width(), ih = texture_->height();
    const auto& list = j["sprites"];
    sprites_.reserve(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        const auto& e = list[i];
        std::string where = file + ": sprites[" + std::to_string(i) + "]";
        if (!e.is_object() || !e.contains("name") || !e["name"].is_string() || !IsInt(e, "x") ||
            !IsInt(e, "y") || !IsInt(e, "w") || !IsInt(e, "h"))
            return FailFalse(error, where + " needs a string \"name\" and integer \"x\", \"y\", \"w\", \"h\"");
        Sprite s;
        s.name = e["name"].get<std::string>();
        s.x = e["x"].get<int>(), s.y = e["y"].get<int>(), s.w = e["w"].get<int>(), s.h = e["h"].get<int>();
        if (s.x < 0 || s.y < 0 || s.w <= 0 || s.h <= 0 || s.x + s.w > iw || s.y + s.h > ih)
            return FailFalse(error, where + " (\"" + s.name + "\") lies outside the image");
        float pivot[2] = {0.5f, 0.5f};
        if (!ReadFloats(e, "pivot", pivot, 2) || !ReadFloats(e, "border", s.border, 4))
            return FailFalse(error, where + " (\"" + s.name + "\"): bad \"pivot\" or \"border\"");
        s.pivot = {pivot[0], pivot[1]};
        s.texture = texture_.get();
        sprites_.push_back(std::move(s));
    }
    return true;
}

const Sprite* SpriteAtlas::Find(const std::string& spriteName) const {
    for (const Sprite& s : sprites_)
        if (s.name == spriteName) return &s;
    return nullptr;
}

}  // namespace engine
