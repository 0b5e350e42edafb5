#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderable.h"

namespace engine {

// The root of a UI tree. Each frame it sits on the main camera at 0.01 world units per canvas unit, with the
// size the reference resolution 750 x 1334 gives under the camera's match rule (width fit on tall screens,
// height fit on wide ones), so its widgets share the world's coordinates. Its widgets draw in tree order in
// the canvas's own sorting slot (layer, then `sortingOrder`).
class Canvas : public Renderable {
public:
    std::string sortingLayer = "UI";
    int sortingOrder = 0;

    // The canvas size in canvas units for a screen of `pixels`.
    static Vec2 SizeFor(Vec2 pixels);
    // Places the canvas on the camera (done every frame; call it after changing the camera by hand).
    void Fit();
    // The canvas an object's widgets belong to: the nearest Canvas above or on it.
    static Canvas* Of(const GameObject* object);

    void Draw(DrawList& list) override;
    void Serialize(Archive& ar) override;
    void Awake() override { Fit(); }
};

}  // namespace engine
