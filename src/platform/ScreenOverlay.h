#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace platform {

// A canvas of the stand-in SDKs' own: drawn and hit above every game canvas (the popup canvas and its touch
// block included), kept through scene loads and out of the game's popup lists. Built on first use, and
// again when the engine has torn every object down. Sizes are canvas units: 750 wide on a portrait screen.
class ScreenOverlay {
  public:
    ScreenOverlay(std::string name, int sortingOrder);
    // Switches the canvas off at once (it draws and takes nothing more) and destroys it.
    ~ScreenOverlay();
    ScreenOverlay(const ScreenOverlay&) = delete;
    ScreenOverlay& operator=(const ScreenOverlay&) = delete;

    // The canvas object; `built` is set when it was made just now, and its content is still to be added.
    engine::GameObject* Root(bool& built);
    engine::GameObject* Existing() const { return root_.Get(); }

    // A child covering its parent.
    static engine::GameObject* Stretched(engine::GameObject* parent, std::string name);
    // A child of `size` centred `offset` away from the point `anchor` of its parent (0..1 across it).
    static engine::GameObject* Placed(engine::GameObject* parent, std::string name, engine::Vec2 anchor,
                                      engine::Vec2 offset, engine::Vec2 size);
    // The atlas sprite, nine-sliced, tinted `color`; a flat rectangle of `color` without the sprite.
    static engine::Image* Fill(engine::GameObject* object, std::string_view sprite, engine::Color color);
    // A label centred in its object.
    static engine::Text* Label(engine::GameObject* object, std::string text, int size, engine::Color color,
                               bool bold = false);
    // A sprite button with a centred white label.
    static engine::Button* TextButton(engine::GameObject* parent, std::string name, engine::Vec2 anchor,
                                      engine::Vec2 offset, engine::Vec2 size, std::string_view sprite,
                                      std::string label, std::function<void()> onClick);

  private:
    std::string name_;
    int sortingOrder_;
    engine::Ref<engine::GameObject> root_;
};

}  // namespace platform
