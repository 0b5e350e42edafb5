#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct Sprite;
class SpriteAtlas;

// Every sprite of every atlas under "Atlas/", by sprite name. Atlases load on the first look-up and stay;
// sprite pointers stay valid until `Clear`.
class SpriteLibrary {
  public:
    // The assets folder holding "Atlas/" (default: the source assets).
    static void SetAssetRoot(std::string root);
    static const std::string& assetRoot();

    // The sprite, or null. `Get` logs a miss once per name; `Find` is silent (for probing frame lists).
    static const Sprite* Get(std::string_view spriteName);
    static const Sprite* Find(std::string_view spriteName);
    // An atlas by name ("Atlas_UI"); a missing one logs once.
    static const SpriteAtlas* GetAtlas(std::string_view atlasName);

    // The atlas names (file stems) under Atlas/, sorted. Read from disk for now.
    static std::vector<std::string> ListAtlasNames();
    // Forgets every atlas (tests; a changed asset root).
    static void Clear();
};

}  // namespace engine
