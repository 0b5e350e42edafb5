#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct Sprite;
class SpriteAtlas;

// Every sprite of every atlas under the resource folder "Atlas/", by sprite name. The indexes are read on the
// main thread (from `Preload`, or on the first look-up); an image decodes on a worker thread from the first
// draw of one of its sprites, so atlases nothing draws (the lobby's art under a battle) are never decoded,
// and a texture's first upload waits for its pixels. Atlases stay until `Clear` or a change of the
// resource root; sprite pointers stay valid until then.
class SpriteLibrary {
  public:
    // Reads every atlas index. Main thread.
    static void Preload();

    // The sprite, or null. `Get` logs a miss once per name; `Find` is silent (for probing frame lists).
    static const Sprite* Get(std::string_view spriteName);
    static const Sprite* Find(std::string_view spriteName);
    // An atlas by name ("Atlas_UI"); a missing one logs once.
    static const SpriteAtlas* GetAtlas(std::string_view atlasName);

    // The atlas names under Atlas/ ("Atlas_UI", ...), sorted, as the resource store lists them.
    static std::vector<std::string> ListAtlasNames();
    // Forgets every atlas (tests).
    static void Clear();
};

}  // namespace engine
