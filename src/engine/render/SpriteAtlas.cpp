/*
 * Builds a sprite atlas from a JSON index and the image that index names. StartLoad goes through
 * the resource store and reads only the image's size up front, leaving the decode to a worker;
 * Load takes a file path and decodes before it returns. Both use ParseIndex for the outer shape
 * and ReadSprites for the entries, and texture_ must be set between the two because the rects are
 * checked against its size. A failure gives a null atlas rather than a partial one.
 */
#include "engine/render/SpriteAtlas.h"

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <nlohmann/json.hpp>
#include <optional>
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

bool FailFalse(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

bool IsInt(const nlohmann::json& o, const char* key) {
    return o.contains(key) && o[key].is_number_integer();
}

// A missing key succeeds and leaves `out` as it was, so the caller's defaults stand. A wrong
// length or a non-number fails, by which time earlier elements may already be written.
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

// Binary mode keeps the bytes as they are on disk. Nullopt means the file could not be opened; an
// empty file gives an empty string.
std::optional<std::string> ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return std::move(text).str();
}

// The index parsed and checked down to its sprite list; a discarded value with `error` set when it is not.
nlohmann::json ParseIndex(const std::string& text, const std::string& file, std::string* error) {
    // The `false` turns exceptions off, so bad syntax comes back as a discarded value and is
    // reported the same way as a wrong shape.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    std::string why;
    if (j.is_discarded() || !j.is_object())
        why = ": not a JSON object";
    else if (!j.contains("image") || !j["image"].is_string())
        why = ": \"image\" must be a string";
    else if (!j.contains("sprites") || !j["sprites"].is_array())
        why = ": \"sprites\" must be an array";
    if (why.empty()) return j;
    if (error) *error = file + why;
    return nlohmann::json(nlohmann::json::value_t::discarded);
}

}  // namespace

// Defined here, where Texture is a complete type: the header only forward-declares it, and
// unique_ptr needs the full type to delete it.
SpriteAtlas::~SpriteAtlas() = default;

std::unique_ptr<SpriteAtlas> SpriteAtlas::StartLoad(std::string_view assetPath, std::string* error) {
    const std::string path(assetPath);
    const std::string file = Resources::FilePath(path, ".json").string();
    auto text = Resources::LoadText(path);
    if (!text) return Fail(error, file + ": cannot open");
    nlohmann::json j = ParseIndex(*text, file, error);
    if (j.is_discarded()) return nullptr;
    const std::string folder = fs::path(path).parent_path().generic_string();
    // The image name is relative to the index's folder: "Atlas/Atlas_UI" with "Atlas_UI.png" gives
    // "Atlas/Atlas_UI.png".
    const std::string imagePath = (folder.empty() ? "" : folder + "/") + j["image"].get<std::string>();
    const std::string imageFile = Resources::FilePath(imagePath, "").string();
    auto bytes = Resources::LoadText(imagePath, "");
    if (!bytes) return Fail(error, imageFile + ": cannot load image: no such file");
    int w = 0, h = 0;
    // The size has to be known before the decode, since ReadSprites checks each rect against the
    // texture.
    if (!ImageDecoder::PngSize(*bytes, w, h))
        return Fail(error, imageFile + ": cannot load image: not a PNG");

    auto atlas = std::unique_ptr<SpriteAtlas>(new SpriteAtlas());
    atlas->name_ = fs::path(path).filename().string();
    ImageDecoder::Init();
    // Decoded on a worker from the first draw of one of its sprites; the file's bytes go as soon as they are
    // decoded, not when the result is collected.
    auto png = std::make_shared<std::string>(std::move(*bytes));
    // Good for one call: it moves the bytes on to the worker and keeps none for a second.
    Texture::Start start = [png, imageFile]() mutable {
        return std::async(std::launch::async, [data = std::move(png), imageFile]() mutable {
            const std::string encoded = std::move(*data);
            data.reset();
            return ImageDecoder::DecodeBytes(encoded, imageFile, nullptr);
        });
    };
    // The pixels can be dropped once uploaded: the texture decodes the image again if it ever needs them.
    atlas->texture_ = Texture::FromDeferred(
        w, h, std::move(start), [imagePath] { return ImageDecoder::DecodeAsset(imagePath, nullptr); },
        imageFile);
    return atlas->ReadSprites(j, file, error) ? std::move(atlas) : nullptr;
}

std::unique_ptr<SpriteAtlas> SpriteAtlas::Load(const std::string& jsonPath, std::string* error) {
    auto text = ReadFile(jsonPath);
    if (!text) return Fail(error, jsonPath + ": cannot open");
    nlohmann::json j = ParseIndex(*text, jsonPath, error);
    if (j.is_discarded()) return nullptr;
    const std::string imagePath = (fs::path(jsonPath).parent_path() / j["image"].get<std::string>()).string();
    SDL_Surface* pixels = ImageDecoder::DecodeFile(imagePath, error);
    if (!pixels) return nullptr;
    auto atlas = std::unique_ptr<SpriteAtlas>(new SpriteAtlas());
    // A file path carries its extension, unlike an asset path, so the stem is the name.
    atlas->name_ = fs::path(jsonPath).stem().string();
    atlas->texture_ =
        Texture::FromSurface(pixels, [imagePath] { return ImageDecoder::DecodeFile(imagePath, nullptr); });
    if (!atlas->texture_) return Fail(error, imagePath + ": cannot load image");
    return atlas->ReadSprites(j, jsonPath, error) ? std::move(atlas) : nullptr;
}

// Stops at the first bad entry and returns false; both loaders then drop the whole atlas, so
// callers don't see the entries already added.
bool SpriteAtlas::ReadSprites(const nlohmann::json& j, const std::string& file, std::string* error) {
    const int iw = texture_->width(), ih = texture_->height();
    const auto& list = j["sprites"];
    sprites_.reserve(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        const auto& e = list[i];
        std::string where = file + ": sprites[" + std::to_string(i) + "]";
        if (!e.is_object() || !e.contains("name") || !e["name"].is_string() || !IsInt(e, "x") ||
            !IsInt(e, "y") || !IsInt(e, "w") || !IsInt(e, "h"))
            return FailFalse(error,
                             where + " needs a string \"name\" and integer \"x\", \"y\", \"w\", \"h\"");
        Sprite s;
        s.name = e["name"].get<std::string>();
        s.x = e["x"].get<int>(), s.y = e["y"].get<int>(), s.w = e["w"].get<int>(), s.h = e["h"].get<int>();
        // Touching the far edge is allowed: in an image 128 wide, x 100 with w 28 fits and w 29
        // does not.
        if (s.x < 0 || s.y < 0 || s.w <= 0 || s.h <= 0 || s.x + s.w > iw || s.y + s.h > ih)
            return FailFalse(error, where + " (\"" + s.name + "\") lies outside the image");
        float pivot[2] = {0.5f, 0.5f};
        if (!ReadFloats(e, "pivot", pivot, 2) || !ReadFloats(e, "border", s.border, 4))
            return FailFalse(error, where + " (\"" + s.name + "\"): bad \"pivot\" or \"border\"");
        s.pivot = {pivot[0], pivot[1]};
        // Borrowed from this atlas, so neither the sprite nor a copy of it may be drawn after the
        // atlas is gone.
        s.texture = texture_.get();
        sprites_.push_back(std::move(s));
    }
    return true;
}

// A linear scan in index order, so the first of two equal names wins. The pointer refers into
// sprites_ and lasts as long as the atlas.
const Sprite* SpriteAtlas::Find(const std::string& spriteName) const {
    for (const Sprite& s : sprites_)
        if (s.name == spriteName) return &s;
    return nullptr;
}

}  // namespace engine
