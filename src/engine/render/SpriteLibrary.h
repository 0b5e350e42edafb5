#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct Sprite;
class SpriteAtlas;

// Every sprite of every atlas under the resource folder "Atlas/", by sprite name. Atlases are decoded side by
// side on worker threads (from `Preload`, or on the first look-up) and built on the main thread; they stay
// until `Clear` or a change of the resource root. Sprite pointers stay valid until then.
class SpriteLibrary {
  public:
    // Starts decoding every atlas in the background; the first look-up waits for what is left. Main thread.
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
