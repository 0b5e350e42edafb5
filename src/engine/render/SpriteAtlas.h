#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/render/Sprite.h"

namespace engine {

class Texture;

// One atlas: an image and its sprite index, read from <folder>/<Name>.json:
//   {"image": "<Name>.png", "sprites": [{"name", "x", "y", "w", "h", "pivot": [px, py], "border": [l, b, r,
//   t]}]}
// "pivot" defaults to the centre and "border" to none.
class SpriteAtlas {
  public:
    // The atlas at an asset path ("Atlas/Atlas_UI"), through the resource store. Its index is read at once;
    // its image decodes on a worker thread from the first draw list that holds one of its sprites, and the
    // upload waits for the pixels. Null, with the reason in `error`, when the index is malformed or the
    // image missing or not a PNG. Main thread.
    static std::unique_ptr<SpriteAtlas> StartLoad(std::string_view assetPath, std::string* error = nullptr);
    // An atlas from a file path, decoded at once (tools and tests that work outside the asset root).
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
