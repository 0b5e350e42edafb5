#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/render/Sprite.h"

struct SDL_Surface;

namespace engine {

class Texture;

// One atlas: an image and its sprite index, read from <folder>/<Name>.json:
//   {"image": "<Name>.png", "sprites": [{"name", "x", "y", "w", "h", "pivot": [px, py], "border": [l, b, r,
//   t]}]}
// "pivot" defaults to the centre and "border" to none.
//
// Loading has two halves so that atlases can be decoded side by side: `Decode` reads and decodes the files
// (any thread), `Build` makes the atlas from what was decoded (the main thread).
class SpriteAtlas {
  public:
    // Read and decoded, not yet an atlas.
    struct Decoded {
        Decoded() = default;
        Decoded(Decoded&&) noexcept;
        Decoded& operator=(Decoded&&) noexcept;
        ~Decoded();
        std::string name;
        std::string source;     // the index file, for messages
        std::string index;      // the JSON text
        std::string imagePath;  // the image's asset path with its extension ("Atlas/Atlas_UI.png")
        SDL_Surface* pixels = nullptr;
        std::string error;      // empty when both halves were read
        bool fromFile = false;  // imagePath is a file path, not an asset path
    };
    // The atlas at an asset path ("Atlas/Atlas_UI"), through the resource store. Thread-safe.
    static Decoded Decode(std::string_view assetPath);
    // Null, with the reason in `error`, when the index is malformed or the image missing.
    static std::unique_ptr<SpriteAtlas> Build(Decoded decoded, std::string* error = nullptr);

    // An atlas from a file path (tools and tests that work outside the asset root).
    static std::unique_ptr<SpriteAtlas> Load(const std::string& jsonPath, std::string* error = nullptr);
    ~SpriteAtlas();

    const std::string& name() const { return name_; }
    const std::vector<Sprite>& sprites() const { return sprites_; }
    const Sprite* Find(const std::string& spriteName) const;
    const Texture* texture() const { return texture_.get(); }

  private:
    SpriteAtlas() = default;
    bool ReadSprites(const nlohmann::json& index, const std::string& file, std::string* error);
    std::string name_;
    std::unique_ptr<Texture> texture_;
    std::vector<Sprite> sprites_;
};

}  // namespace engine
