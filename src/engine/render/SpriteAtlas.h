#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"

namespace engine {

class Texture;

// One atlas: an image and its sprite index, read from <folder>/<Name>.json:
//   {"image": "<Name>.png", "sprites": [{"name", "x", "y", "w", "h", "pivot": [px, py], "border": [l, b, r,
//   t]}]}
// "pivot" defaults to the centre and "border" to none.
class SpriteAtlas {
  public:
    // Null, with the reason in `error`, when the index or the image cannot be read.
    static std::unique_ptr<SpriteAtlas> Load(const std::string& jsonPath, std::string* error = nullptr);
    ~SpriteAtlas();

    const std::string& name() const { return name_; }
    const std::vector<Sprite>& sprites() const { return sprites_; }
    const Sprite* Find(const std::string& spriteName) const;
    const Texture* texture() const { return texture_.get(); }

  private:
    SpriteAtlas() = default;
    std::string name_;
    std::unique_ptr<Texture> texture_;
    std::vector<Sprite> sprites_;
};

}  // namespace engine
