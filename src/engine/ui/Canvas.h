#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderable.h"

namespace engine {

// The root of a UI tree. A root canvas sits on the main camera at 0.01 world units per canvas unit, with the
// size the reference resolution 750 x 1334 gives under the camera's match rule (width fit on tall screens,
// height fit on wide ones), so its widgets share the world's coordinates; with the camera's orthographic
// size at Camera::FitOrthographicSize it fills the screen. Its widgets draw in tree order in the canvas's own
// sorting slot (layer, then `sortingOrder`). A disabled canvas draws nothing and takes no pointer.
class Canvas : public Renderable {
  public:
    std::string sortingLayer = "UI";
    int sortingOrder = 0;

    // The canvas size in canvas units for a screen of `pixels`.
    static Vec2 SizeFor(Vec2 pixels);
    // Places a root canvas on the camera (the UI system does it every frame; call it after moving the camera
    // by hand). A canvas inside another one is left to its parent's layout.
    void Fit();
    bool isRootCanvas() const;
    DrawSort sortKey() const;
    // The canvas an object's widgets belong to: the nearest Canvas on or above it (enabled or not).
    static Canvas* Of(const GameObject* object);

    void Draw(DrawList& list) override;
    void Serialize(Archive& ar) override;
    void Awake() override { Fit(); }
    void OnEnable() override;
    void OnDisable() override;
    // The canvases that are enabled on active objects, so the UI system need not search the scene for them.
    static const std::vector<Canvas*>& live();
};

}  // namespace engine
