#include "engine/render/Sprite.h"

#include "engine/render/Texture.h"

namespace engine {

Rect Sprite::localBounds() const {
    Vec2 s = worldSize();
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

Rect Sprite::UvOf(Rect p) const {
    if (!texture || texture->width() <= 0 || texture->height() <= 0) return {};
    float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
    // Sprite pixels run bottom-up; the image runs top-down from the sprite's top edge.
    float left = static_cast<float>(x) + p.x;
    float top = static_cast<float>(y) + (static_cast<float>(h) - (p.y + p.height));
    return {left / tw, top / th, p.width / tw, p.height / th};
}

}  // namespace engine
