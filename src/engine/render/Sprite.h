#pragma once

#include <string>

#include "engine/core/Math.h"

namespace engine {

class Texture;

// A named rectangle of an atlas image. Pixel values are the atlas's (x, y from the image's top-left);
// world sizes use 100 pixels per unit.
struct Sprite {
    static constexpr float kPixelsPerUnit = 100.0f;

    std::string name;
    const Texture* texture = nullptr;
    int x = 0, y = 0, w = 0, h = 0;  // pixel rect in the atlas image
    Vec2 pivot{0.5f, 0.5f};          // normalized, (0, 0) = bottom-left
    float border[4] = {0, 0, 0, 0};  // 9-slice borders in pixels: left, bottom, right, top

    // Size in pixels and in world units.
    Vec2 nativeSize() const { return {static_cast<float>(w), static_cast<float>(h)}; }
    Vec2 worldSize() const { return nativeSize() / kPixelsPerUnit; }
    // The sprite's rect in its own local world units, pivot at the origin.
    Rect localBounds() const;
    // Normalized texture coordinates of a pixel rect given bottom-up inside this sprite (0..w, 0..h).
    Rect UvOf(Rect pixelsInSprite) const;
    bool hasBorder() const { return border[0] > 0 || border[1] > 0 || border[2] > 0 || border[3] > 0; }
};

}  // namespace engine
